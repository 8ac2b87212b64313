#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Web/DevToolsPeer.h"

namespace Platform {

// Numbers the commands sent to a DevTools peer and hands each answer to the reply its command
// was sent with; events go to the event handler. Answers and events are handled on the peer's
// reader thread, in the order the peer sent them; commands may be sent from any thread.
class DevToolsClient {
 public:
  using Reply = std::function<void(const DevToolsMessage& answer)>;
  using Events = std::function<void(DevToolsMessage&& event)>;

  explicit DevToolsClient(Events events) : events_(std::move(events)) {}

  // The peer the commands go to; set once it runs (commands sent before are dropped).
  void connect(std::shared_ptr<DevToolsPeer> peer);
  // Handles one message of the peer (its `Handlers::message`).
  void receive(DevToolsMessage&& message);

  // Sends the command, to a session when one is given; the reply, when given, gets its answer.
  // Never waits for the peer, so the main queue may send. False when nothing could be sent (no
  // peer, or the connection is broken).
  bool command(const std::string& method, nlohmann::json params = nlohmann::json::object(),
               const std::string& session = {}, Reply reply = {});

 private:
  Events events_;
  std::mutex mutex_;
  std::shared_ptr<DevToolsPeer> peer_;
  std::int64_t next_ = 1;
  std::map<std::int64_t, Reply> replies_;
};

}  // namespace Platform
