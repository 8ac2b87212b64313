#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Base/Failure.h"

namespace Platform {

// One screen cast of a monitor granted by the desktop's screen-cast portal
// (org.freedesktop.portal.ScreenCast on the session bus): the PipeWire connection and node that
// carry its pictures, while the session lives. The desktop chooses the monitor, asking the person
// unless a restore token of an earlier grant lets it give the same one again. Closed when
// destroyed. One thread at a time.
class ScreenCastSession {
 public:
  // How long each step may wait, in microseconds: the portal's own steps, and the step where
  // the desktop may ask the person which monitor to share.
  struct Limits {
    std::uint64_t answer = 5'000'000;
    std::uint64_t choice = 60'000'000;
  };

  // The monitor's stream as the portal described it; the position and size are absent (0) when
  // the portal does not say.
  struct Stream {
    std::uint32_t node = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };

  // Asks for a cast of one monitor, with the pointer drawn in where the portal can, and for a
  // grant that lasts until revoked where the portal keeps grants (version 4 and later), handing
  // it `restoreToken` (empty for none) to give the earlier grant again. Fails with
  // std::errc::permission_denied when the person or the desktop refused, std::errc::timed_out
  // when a step went unanswered for its limit, std::errc::no_such_device when there is no
  // session bus or no portal, std::errc::protocol_error for an answer out of form.
  static Expected<std::unique_ptr<ScreenCastSession>> start(const std::string& restoreToken,
                                                            Limits limits);
  static Expected<std::unique_ptr<ScreenCastSession>> start(const std::string& restoreToken) {
    return start(restoreToken, Limits{});
  }
  ~ScreenCastSession();
  ScreenCastSession(const ScreenCastSession&) = delete;
  ScreenCastSession& operator=(const ScreenCastSession&) = delete;

  const Stream& stream() const { return stream_; }
  // The token that gives this grant again next time; empty when the portal gave none.
  const std::string& restoreToken() const { return restoreToken_; }
  // The connection to the PipeWire daemon that serves the stream's node; the caller owns it
  // from then on. -1 once taken.
  int takePipeWire();

 private:
  ScreenCastSession() = default;

  sd_bus* bus_ = nullptr;
  std::string handle_;
  Stream stream_;
  std::string restoreToken_;
  int pipeWire_ = -1;

  friend struct ScreenCastSteps;
};

}  // namespace Platform
