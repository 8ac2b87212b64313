#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "Platform/Base/Hash.h"

namespace Platform {

// An optional value hashes a marker first (0 when absent, 1 when present), then the value, so
// an absent field never hashes like a present one.
template <class T>
std::size_t hashOptional(const std::optional<T>& value) {
  if (!value) return hashOf(std::size_t{0});
  return hashCombine(hashOf(std::size_t{1}), hashOf(*value));
}

// A list hashes its length first, then its elements in order.
template <class T>
std::size_t hashList(const std::vector<T>& values) {
  std::size_t seed = hashOf(values.size());
  for (const T& value : values) seed = hashCombine(seed, hashOf(value));
  return seed;
}

}  // namespace Platform
