#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Platform {

// A rational media time: `value` ticks of a clock with `timescale` ticks a second. Times compare
// exactly across timescales (1/2 s equals 2/4 s) and hash alike when equal. An invalid time
// equals every other invalid time and is later than any valid one.
struct MediaTime {
  std::int64_t value = 0;
  std::int32_t timescale = 0;
  std::int64_t epoch = 0;
  bool valid = false;

  static constexpr std::int32_t nanosecondTimescale = 1'000'000'000;

  static MediaTime make(std::int64_t value, std::int32_t timescale);
  static MediaTime invalid() { return {}; }

  // The time in seconds as a double; not a number when invalid.
  double seconds() const;

  // This time less the other, in seconds; positive when this one is later, not a number when
  // either is invalid.
  double seconds(const MediaTime& since) const;

  // This time moved by a number of seconds, rounded to whole ticks of its own timescale with
  // halves away from zero. The seconds must be finite and the result must fit.
  MediaTime advanced(double bySeconds) const;

  // The same time at another timescale, rounded toward negative infinity.
  MediaTime convertedRoundingDown(std::int32_t toTimescale) const;

  friend std::strong_ordering operator<=>(const MediaTime& a, const MediaTime& b);
  friend bool operator==(const MediaTime& a, const MediaTime& b) {
    return (a <=> b) == std::strong_ordering::equal;
  }

  std::size_t hash() const;
};

}  // namespace Platform

template <>
struct std::hash<Platform::MediaTime> {
  std::size_t operator()(const Platform::MediaTime& time) const noexcept { return time.hash(); }
};
