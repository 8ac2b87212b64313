/*
 * Judges an application's sound from successive observations, remembering when sound was last
 * heard and when playing began, and matches helper processes to their application by id.
 */
#include "InputKit/Adapters/AppSound/AppSoundRules.h"

#include <algorithm>

namespace InputKit::AppSoundRules {

State Watch::update(bool isRunning, bool isPlaying, float peak, bool wasAllowed, double now) {
  if (!isRunning) {
    heardAt_.reset();
    playingSince_.reset();
    state_ = State::notRunning;
    return state_;
  }
  if (peak > 0) heardAt_ = now;
  if (!isPlaying) {
    playingSince_.reset();
  } else if (!playingSince_) {
    playingSince_ = now;
  }
  if (heardAt_ && now - *heardAt_ < holds) {
    state_ = State::sending;
  } else if (!isPlaying) {
    state_ = State::silent;
  } else {
    const double lastNews = heardAt_ ? std::max(*playingSince_, *heardAt_) : *playingSince_;
    // Example without permission: playing since 0 and last heard at 7 gives waiting at 10, as the
    // news is 3 s old, and permissionDenied at 11.
    const bool refused =
        !wasAllowed && now - *playingSince_ >= refusedPlaying && now - lastNews >= refusedAfter;
    state_ = refused ? State::permissionDenied : State::waiting;
  }
  return state_;
}

bool belongs(const std::string& processID, const std::string& appID) {
  if (appID.empty()) return false;
  if (processID == appID) return true;
  return processID.size() > appID.size() && processID.compare(0, appID.size(), appID) == 0 &&
         processID[appID.size()] == '.';
}

}  // namespace InputKit::AppSoundRules
