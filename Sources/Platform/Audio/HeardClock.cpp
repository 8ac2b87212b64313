/*
 * Smooths successive estimates: one 10 ms later than predicted moves the returned time by only 0.2
 * ms.
 */
#include "Platform/Audio/HeardClock.h"

#include <algorithm>
#include <cmath>

namespace Platform {

double HeardClock::heard(double estimate, std::int64_t frames, double now) {
  double at = estimate;
  if (next_) {
    const double off = estimate - *next_;
    if (std::abs(off) <= jitter) at = std::max(now, *next_ + off * follow);
  }
  next_ = at + static_cast<double>(frames) / rate_;
  return at;
}

}  // namespace Platform
