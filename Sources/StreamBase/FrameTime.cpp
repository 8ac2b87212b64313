/*
 * Ties a host-clock stamp to a wall date and counts the whole seconds from that date to an end.
 */
#include "StreamBase/FrameTime.h"

#include <cmath>

#include "Platform/Base/Precondition.h"

namespace StreamBase {

FrameTime::FrameTime(Platform::MediaTime stamp_, Platform::Date wall_)
    : stamp(stamp_), wall(wall_) {}

FrameTime::FrameTime(Platform::MediaTime stamp_, Platform::MediaTime hostNow,
                     Platform::Date wallNow)
    : stamp(stamp_), wall(wallNow.advanced(stamp_.seconds(hostNow))) {}

std::int64_t FrameTime::wholeSecondsLeft(Platform::Date end) const {
  // With 4.0005 seconds left this gives 3.9995, so the count is 4 and not 5.
  double left = end.seconds(wall) - 0.001;
  // The negated test also turns NaN into 0.
  if (!(left >= 0)) left = 0;
  const double whole = std::ceil(left);
  // 2^63 is exact as a double, and every double below it converts without overflow.
  TESSARY_PRECONDITION(whole < 9223372036854775808.0, "the seconds left must fit in 64 bits");
  return static_cast<std::int64_t>(whole);
}

}  // namespace StreamBase
