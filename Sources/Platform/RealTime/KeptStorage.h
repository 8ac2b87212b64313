#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "Platform/RealTime/RealTimeSection.h"

namespace Platform {

// Storage that a real-time thread keeps from frame to frame only grows, and grows only until it
// holds its working set (a plan with more draws than before, a wider picture). That growth is
// the one allocation a real-time section may make for it: these helpers grow kept vectors
// inside a `RealTimeGrowth`, so that anything else a section allocates still fails the tests.

// Room for at least `size` values; the values already there stay.
template <class T>
void growTo(std::vector<T>& values, std::size_t size) {
  if (values.size() >= size) return;
  const RealTimeGrowth growth;
  values.resize(size);
}

// Appends a value, growing the storage (to twice its size) only when it is full.
template <class T, class... Arguments>
T& keptAppend(std::vector<T>& values, Arguments&&... arguments) {
  if (values.size() == values.capacity()) {
    const RealTimeGrowth growth;
    values.reserve(std::max<std::size_t>(8, 2 * values.capacity()));
  }
  return values.emplace_back(std::forward<Arguments>(arguments)...);
}

}  // namespace Platform
