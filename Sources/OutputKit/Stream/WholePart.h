#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace OutputKit {

// The whole part of a number (its fraction dropped, toward zero), held to the range of a 64-bit
// integer: converting a value beyond that range would be undefined. Not-a-number gives 0.
inline std::int64_t wholePart(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exactly representable; every double below it converts.
  constexpr double limit = 9'223'372'036'854'775'808.0;
  if (value >= limit) return std::numeric_limits<std::int64_t>::max();
  if (value < -limit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

}  // namespace OutputKit
