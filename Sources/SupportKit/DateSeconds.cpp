/*
 * Codes dates as JSON numbers of seconds, with an integer form for whole seconds.
 */
#include "SupportKit/DateSeconds.h"

#include <cmath>
#include <cstdint>

#include "StreamBase/Coding/Codec.h"

namespace SupportKit {

using StreamBase::Json;

Json SecondsSinceReferenceDate::encode(Platform::Date date) {
  return StreamBase::finiteNumber(date.secondsSinceReferenceDate);
}

Platform::Date SecondsSinceReferenceDate::decode(const StreamBase::Decoder& decoder) {
  return Platform::Date{decoder.decode<double>()};
}

Json WholeSecondsSinceReferenceDate::encode(Platform::Date date) {
  const double value = date.secondsSinceReferenceDate;
  constexpr double limit = 9007199254740992.0;  // 2^53: every whole double below is exact
  // 760000000.0 is written as the integer 760000000, while 0.5 and infinity fall through to the
  // plain encoding. The limit also keeps the cast within the range of int64_t.
  if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < limit) {
    return Json(static_cast<std::int64_t>(value));
  }
  return SecondsSinceReferenceDate::encode(date);
}

}  // namespace SupportKit
