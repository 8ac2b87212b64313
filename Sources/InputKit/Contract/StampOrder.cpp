#include "InputKit/Contract/StampOrder.h"

#include <cstdint>
#include <limits>
#include <numeric>

namespace InputKit {

namespace {

constexpr std::int64_t perSecond = 1'000'000;

}  // namespace

Platform::MediaTime StampOrder::oneMicrosecondAfter(const Platform::MediaTime& time) {
  const std::int64_t timescale = time.timescale;
  const std::int64_t common = std::lcm(timescale, perSecond);
  std::int64_t scaled = 0;
  if (common <= std::numeric_limits<std::int32_t>::max() &&
      !__builtin_mul_overflow(time.value, common / timescale, &scaled) &&
      !__builtin_add_overflow(scaled, common / perSecond, &scaled)) {
    Platform::MediaTime later = time;
    later.value = scaled;
    later.timescale = static_cast<std::int32_t>(common);
    return later;
  }
  // No timescale holds both exactly: a nanosecond one, rounded down, and a whole microsecond
  // on top is still later than the time by at least 999 ns.
  Platform::MediaTime later = time.convertedRoundingDown(Platform::MediaTime::nanosecondTimescale);
  later.value += Platform::MediaTime::nanosecondTimescale / perSecond;
  return later;
}

Platform::MediaTime StampOrder::stamp(const Platform::MediaTime& time) {
  if (!last) {
    if (time.valid) last = time;
    return time;
  }
  const bool later = time.valid && time > *last;
  last = later ? time : oneMicrosecondAfter(*last);
  return *last;
}

}  // namespace InputKit
