#pragma once

#include <optional>
#include <string>

#include "StreamBase/Values/Describe.h"

namespace InputKit {

// How an app sound source reads what it observes of its application once a second.
namespace AppSoundRules {

enum class State {
  notRunning,        // the application has no sound process
  waiting,           // it plays, but no sound has come for a second
  permissionDenied,  // it has played for 10 s, nothing came for 4 s, and no tap ever heard sound
  silent,            // it runs but plays nothing, and no sound came in the last second
  sending,           // sound came within the last second
};

class Watch {
 public:
  static constexpr double refusedAfter = 4;
  static constexpr double refusedPlaying = 10;
  static constexpr double holds = 1;

  Watch() = default;

  // One observation at `now` seconds: whether the application has a sound process, whether it
  // plays, the loudest sound that came since the last one (0 for none) and whether any tap of
  // this run of the program ever heard sound. Gives the new state and keeps it.
  State update(bool isRunning, bool isPlaying, float peak, bool wasAllowed, double now);

  State state() const { return state_; }

  bool operator==(const Watch&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("state", &Watch::state_), field("heardAt", &Watch::heardAt_),
                                field("playingSince", &Watch::playingSince_));
  }

 private:
  State state_ = State::notRunning;
  std::optional<double> heardAt_;
  std::optional<double> playingSince_;
};

// Whether a process with that id belongs to the application: the application's id is not
// empty and the process's is the same, or the same followed by "." and more (a helper).
bool belongs(const std::string& processID, const std::string& appID);

}  // namespace AppSoundRules

}  // namespace InputKit
