/*
 * Keeps a single reading that is replaced whole under the lock, so a media time is never paired
 * with another start's host time.
 */
#include "Platform/Playback/PlayClock.h"

#include <mutex>

namespace Platform {

void PlayClock::hold(double media) {
  const std::lock_guard held(lock_);
  reading_ = Reading{false, media, 0};
}

void PlayClock::run(double media, double host) {
  const std::lock_guard held(lock_);
  reading_ = Reading{true, media, host};
}

PlayClock::Reading PlayClock::read() const {
  const std::lock_guard held(lock_);
  return reading_;
}

double PlayClock::mediaAt(const Reading& reading, double host) {
  return reading.running ? reading.media + (host - reading.host) : reading.media;
}

// From media 10 at host 100, media 12.5 is reached at host 102.5.
double PlayClock::hostAt(const Reading& reading, double media) {
  return reading.host + (media - reading.media);
}

}  // namespace Platform
