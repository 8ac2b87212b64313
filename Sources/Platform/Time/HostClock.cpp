/*
 * Packs the monotonic clock's seconds and nanoseconds into one 64-bit nanosecond count, a valid
 * time in epoch 0.
 */
#include "Platform/Time/HostClock.h"

#include <ctime>

namespace Platform {

MediaTime HostClock::now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return MediaTime::make(
      static_cast<std::int64_t>(now.tv_sec) * MediaTime::nanosecondTimescale + now.tv_nsec,
      MediaTime::nanosecondTimescale);
}

}  // namespace Platform
