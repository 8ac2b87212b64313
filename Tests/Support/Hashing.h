#pragma once

#include <cstddef>
#include <functional>

namespace TestSupport {

// The value's std::hash, so that tests can compare the hashes of values they expect equal.
template <class T>
std::size_t hashOf(const T& value) {
  return std::hash<T>{}(value);
}

}  // namespace TestSupport
