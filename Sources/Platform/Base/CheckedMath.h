#pragma once

#include <cstdint>

#include "Platform/Base/Precondition.h"

namespace Platform {

// 64-bit integer arithmetic that stops the program on overflow. Host times counted in
// nanoseconds never come near the limits, so reaching one is a fault of our own code.

inline std::int64_t checkedAdd(std::int64_t a, std::int64_t b) {
  std::int64_t result = 0;
  TESSARY_PRECONDITION(!__builtin_add_overflow(a, b, &result), "64-bit addition overflows");
  return result;
}

inline std::int64_t checkedSubtract(std::int64_t a, std::int64_t b) {
  std::int64_t result = 0;
  TESSARY_PRECONDITION(!__builtin_sub_overflow(a, b, &result), "64-bit subtraction overflows");
  return result;
}

inline std::int64_t checkedMultiply(std::int64_t a, std::int64_t b) {
  std::int64_t result = 0;
  TESSARY_PRECONDITION(!__builtin_mul_overflow(a, b, &result), "64-bit multiplication overflows");
  return result;
}

// floor(a / b) for b > 0, also for negative a.
inline std::int64_t floorDivide(std::int64_t a, std::int64_t b) {
  std::int64_t quotient = a / b;
  if ((a % b != 0) && (a < 0)) --quotient;
  return quotient;
}

}  // namespace Platform
