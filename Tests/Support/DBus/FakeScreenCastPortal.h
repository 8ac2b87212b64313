#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Support/DBus/BusServer.h"

namespace TestSupport {

// The desktop portal's screen casts served on a test's private bus as a desktop's portal
// answers them, for what the real portal of this machine cannot show: grants kept and given
// again by restore token (xdg-desktop-portal-wlr gives no tokens), a person refusing, a dialogue
// nobody answers. Each request is answered by a Response signal on the request's object; a
// restore token is good for one grant and each grant gives a new one, as the portals do.
class FakeScreenCastPortal {
 public:
  struct Script {
    std::uint32_t version = 4;
    std::uint32_t cursorModes = 1 | 2;  // hidden and embedded
    // The answer to Start when the person is asked: 0 granted, 1 refused, 2 ended otherwise.
    std::uint32_t choice = 0;
    bool answersStart = true;  // false: the dialogue is never answered
    bool givesTokens = true;
    bool listsStreams = true;
    std::uint32_t node = 42;
    // The PipeWire daemon whose connections it hands out; empty: one end of a pipe of its own.
    std::string pipeWireSocket = {};
    int width = 2560;
    int height = 1440;
  };

  // What one SelectSources asked for.
  struct Selection {
    std::uint32_t types = 0;
    bool multiple = true;
    std::optional<std::uint32_t> cursorMode;
    std::optional<std::uint32_t> persistMode;
    std::optional<std::string> restoreToken;
  };

  struct Seen {
    std::vector<Selection> selections;
    int dialogues = 0;       // Starts that asked the person
    int sessionsClosed = 0;  // Session.Close calls
    int requestsClosed = 0;  // Request.Close calls
  };

  FakeScreenCastPortal(const std::string& address, Script script);
  ~FakeScreenCastPortal();
  FakeScreenCastPortal(const FakeScreenCastPortal&) = delete;
  FakeScreenCastPortal& operator=(const FakeScreenCastPortal&) = delete;

  const std::string& failure() const { return server_->failure(); }
  Seen seen() const;
  // The inode of the pipe end handed out for the PipeWire connection.
  std::uint64_t pipeWireInode() const;

 private:
  friend struct FakeScreenCastHandlers;

  const Script script_;
  mutable std::mutex mutex_;
  Seen seen_;
  std::vector<std::string> tokens_;      // the tokens still good
  std::optional<std::string> selected_;  // the token the last SelectSources brought
  int issued_ = 0;
  int pipe_[2] = {-1, -1};
  std::optional<BusServer> server_;  // last: it serves once everything it uses is there
};

}  // namespace TestSupport
