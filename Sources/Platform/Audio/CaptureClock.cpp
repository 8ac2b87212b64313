/*
 * Fits each fragment's arrival to a running origin and returns its capture time, carrying the
 * origin and any run of lateness between calls.
 */
#include "Platform/Audio/CaptureClock.h"

#include <algorithm>

namespace Platform {

double CaptureClock::stamp(std::int64_t first, double arrived) {
  const double seconds = static_cast<double>(first) / rate_;
  const double allowed = arrived - seconds;
  if (!origin_) {
    origin_ = allowed;
  } else {
    const double since = static_cast<double>(std::max<std::int64_t>(first - last_, 0)) / rate_;
    // Frames 4800 apart at 48000 Hz let the origin creep at most 0.1 ms later; moving earlier has
    // no bound.
    origin_ = std::min(allowed, *origin_ + catchUp * since);
    const double late = allowed - *origin_;
    if (late <= lateBy) {
      lateFrom_.reset();
    } else if (!lateFrom_) {
      lateFrom_ = arrived;
      leastLate_ = late;
    } else {
      leastLate_ = std::min(leastLate_, late);
      if (arrived - *lateFrom_ >= lateFor) {
        *origin_ += leastLate_;
        lateFrom_.reset();
      }
    }
  }
  last_ = first;
  return *origin_ + seconds;
}

}  // namespace Platform
