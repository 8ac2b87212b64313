#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Failure.h"

struct sd_bus;

namespace Platform {

// Keeps the computer from sleeping, and its display from blanking, for as long as it lives:
// a sleep and idle inhibitor of the login manager (logind, on the system bus), held as the
// descriptor it hands out, and an inhibition of the desktop's screen saver (on the session
// bus), since a desktop blanks its screen whatever logind says. Either may be missing (no bus,
// no such service, no answer within a second): that one is skipped, and `skipped` says why.
// No call waits longer than a second, so a stuck bus cannot hold its caller up for long.
//
// Make and release it on any thread, one thread at a time.
class KeepAwake {
 public:
  enum class Hold {
    // Neither sleep nor a blank display: someone may be watching (recording, streaming).
    sleepAndDisplay,
    // Only the sleep that idling would bring: long work the user started and need not watch.
    idle,
  };

  // For `application` (the name a user sees), with the reason a user is shown.
  KeepAwake(std::string_view application, std::string_view reason,
            Hold hold = Hold::sleepAndDisplay);
  ~KeepAwake();
  KeepAwake(const KeepAwake&) = delete;
  KeepAwake& operator=(const KeepAwake&) = delete;

  bool holdsSleep() const { return sleepInhibitor_ >= 0; }
  bool holdsDisplay() const { return screenSaverCookie_.has_value(); }
  // Why what is not held was skipped, one failure each.
  const std::vector<Failure>& skipped() const { return skipped_; }

 private:
  int sleepInhibitor_ = -1;
  sd_bus* session_ = nullptr;  // the screen saver ends an inhibition when its caller leaves
  std::optional<std::uint32_t> screenSaverCookie_;
  std::vector<Failure> skipped_;
};

}  // namespace Platform
