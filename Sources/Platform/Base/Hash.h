#pragma once

#include <cstddef>
#include <functional>

namespace Platform {

// Folds the hash of one more field into a running hash; fields are folded in their declared
// order so that the result agrees with field-by-field equality.
inline std::size_t hashCombine(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

template <class T>
std::size_t hashOf(const T& value) {
  return std::hash<T>{}(value);
}

template <class First, class... Rest>
std::size_t hashFields(const First& first, const Rest&... rest) {
  std::size_t seed = hashOf(first);
  ((seed = hashCombine(seed, hashOf(rest))), ...);
  return seed;
}

}  // namespace Platform
