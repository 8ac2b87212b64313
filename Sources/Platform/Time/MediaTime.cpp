/*
 * Does arithmetic on rational times, cross-multiplying in 128 bits so that comparing or converting
 * across timescales cannot overflow on the way. Advancing and converting stop on an invalid time,
 * seconds() gives NaN for it, and ordering and hash give it a fixed place. Equality is derived
 * from the ordering, so a change to the ordering must be matched in the hash.
 */
#include "Platform/Time/MediaTime.h"

#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

#include "Platform/Base/CheckedMath.h"
#include "Platform/Base/Hash.h"
#include "Platform/Base/Precondition.h"

namespace Platform {

namespace {

__extension__ typedef __int128 Wide;

}  // namespace

MediaTime MediaTime::make(std::int64_t value, std::int32_t timescale) {
  TESSARY_PRECONDITION(timescale > 0, "a media time needs a positive timescale");
  return MediaTime{value, timescale, 0, true};
}

double MediaTime::seconds() const {
  if (!valid) return std::numeric_limits<double>::quiet_NaN();
  return static_cast<double>(value) / static_cast<double>(timescale);
}

double MediaTime::seconds(const MediaTime& since) const {
  if (!valid || !since.valid) return std::numeric_limits<double>::quiet_NaN();
  if (timescale == since.timescale) {
    // The common case on the host clock: one exact integer difference.
    return static_cast<double>(checkedSubtract(value, since.value)) /
           static_cast<double>(timescale);
  }
  // 1/2 s less 1/3 s is (1 * 3 - 1 * 2) / (2 * 3) = 1/6 s. A 64-bit value times a 32-bit timescale
  // stays below 2^95, so neither the products nor their difference overflow.
  const Wide numerator = Wide{value} * since.timescale - Wide{since.value} * timescale;
  const Wide denominator = Wide{timescale} * since.timescale;
  return static_cast<double>(static_cast<long double>(numerator) /
                             static_cast<long double>(denominator));
}

MediaTime MediaTime::advanced(double bySeconds) const {
  TESSARY_PRECONDITION(valid, "only a valid time can be advanced");
  const double ticks = std::round(bySeconds * static_cast<double>(timescale));
  // 2^63 is exactly representable; every double below it converts without overflow.
  constexpr double limit = 9223372036854775808.0;
  TESSARY_PRECONDITION(std::isfinite(ticks) && ticks >= -limit && ticks < limit,
                       "an advance must be a finite number of ticks that fits in 64 bits");
  MediaTime result = *this;
  result.value = checkedAdd(value, static_cast<std::int64_t>(ticks));
  return result;
}

MediaTime MediaTime::convertedRoundingDown(std::int32_t toTimescale) const {
  TESSARY_PRECONDITION(valid, "only a valid time can change its timescale");
  TESSARY_PRECONDITION(toTimescale > 0, "a media time needs a positive timescale");
  if (toTimescale == timescale) return *this;
  const Wide scaled = Wide{value} * toTimescale;
  Wide quotient = scaled / timescale;
  // Division truncates toward zero, so a negative time with a remainder must go one lower: -3
  // ticks at timescale 2, taken to timescale 1, truncate to -1 and become -2.
  if (scaled % timescale != 0 && scaled < 0) --quotient;
  TESSARY_PRECONDITION(quotient >= std::numeric_limits<std::int64_t>::min() &&
                           quotient <= std::numeric_limits<std::int64_t>::max(),
                       "a converted media time does not fit in 64 bits");
  MediaTime result = *this;
  result.value = static_cast<std::int64_t>(quotient);
  result.timescale = toTimescale;
  return result;
}

std::strong_ordering operator<=>(const MediaTime& a, const MediaTime& b) {
  // The swapped operands put invalid times last: for an invalid a and a valid b this is true <=>
  // false, greater. Two invalid times are equal whatever their other fields hold.
  if (!a.valid || !b.valid) return b.valid <=> a.valid;
  // The epoch outranks the value: 100 s in epoch 0 comes before 1 s in epoch 1.
  if (a.epoch != b.epoch) return a.epoch <=> b.epoch;
  const Wide left = Wide{a.value} * b.timescale;
  const Wide right = Wide{b.value} * a.timescale;
  return left <=> right;
}

std::size_t MediaTime::hash() const {
  if (!valid) return 0;
  // Hash the reduced fraction so that equal times at different timescales hash alike.
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // With a positive timescale the divisor is between 1 and that timescale, so it fits the signed
  // type. 2/4 reduces to 1/2, and zero at any timescale to 0/1.
  const auto divisor =
      static_cast<std::int64_t>(std::gcd(magnitude, static_cast<std::uint64_t>(timescale)));
  const std::int64_t numerator = value / divisor;
  const std::int64_t denominator = timescale / divisor;
  return hashFields(epoch, numerator, denominator);
}

}  // namespace Platform
