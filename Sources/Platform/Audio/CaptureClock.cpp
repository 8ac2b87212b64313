#include "Platform/Audio/CaptureClock.h"

#include <algorithm>

namespace Platform {

double CaptureClock::stamp(std::int64_t first, double arrived) {
  const double seconds = static_cast<double>(first) / rate_;
  const double allowed = arrived - seconds;
  if (origin_) {
    const double since = static_cast<double>(std::max<std::int64_t>(first - last_, 0)) / rate_;
    origin_ = std::min(allowed, *origin_ + catchUp * since);
  } else {
    origin_ = allowed;
  }
  last_ = first;
  return *origin_ + seconds;
}

}  // namespace Platform
