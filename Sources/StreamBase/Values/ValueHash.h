#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "Platform/Base/Hash.h"
#include "StreamBase/Values/UnorderedHash.h"

namespace StreamBase {

// The hash of one field, agreeing with its ==: std::hash where the standard library or the type
// gives one, and for the containers it does not cover:
//   - an optional hashes a marker (0 absent, 1 present), then its value;
//   - a vector, map or set hashes its length, then its elements in order;
//   - an unordered set or map sums its elements' hashes, whatever their bucket order;
//   - a pair hashes its two halves in order;
//   - a variant hashes the position of its case, then the case's value.
template <class T>
std::size_t hashValue(const T& value);

namespace ValueHashing {

template <class T>
struct Of {
  static std::size_t hash(const T& value) { return std::hash<T>{}(value); }
};

template <class T>
struct Of<std::optional<T>> {
  static std::size_t hash(const std::optional<T>& value) {
    if (!value) return Platform::hashOf(std::size_t{0});
    return Platform::hashCombine(Platform::hashOf(std::size_t{1}), hashValue(*value));
  }
};

template <class First, class Second>
struct Of<std::pair<First, Second>> {
  static std::size_t hash(const std::pair<First, Second>& value) {
    return Platform::hashCombine(hashValue(value.first), hashValue(value.second));
  }
};

template <class List>
struct InOrder {
  static std::size_t hash(const List& values) {
    std::size_t seed = Platform::hashOf(values.size());
    for (const auto& value : values) seed = Platform::hashCombine(seed, hashValue(value));
    return seed;
  }
};

template <class... Cases>
struct Of<std::variant<Cases...>> {
  static std::size_t hash(const std::variant<Cases...>& value) {
    return std::visit(
        [&value](const auto& chosen) {
          return Platform::hashCombine(Platform::hashOf(value.index()), hashValue(chosen));
        },
        value);
  }
};

template <class T>
struct Of<std::vector<T>> : InOrder<std::vector<T>> {};
template <class Key, class Value>
struct Of<std::map<Key, Value>> : InOrder<std::map<Key, Value>> {};
template <class T>
struct Of<std::set<T>> : InOrder<std::set<T>> {};

template <class T>
struct Of<std::unordered_set<T>> {
  static std::size_t hash(const std::unordered_set<T>& set) {
    return hashUnordered(set, [](const T& element) { return hashValue(element); });
  }
};

template <class Key, class Value>
struct Of<std::unordered_map<Key, Value>> {
  static std::size_t hash(const std::unordered_map<Key, Value>& map) {
    return hashUnordered(map, [](const auto& entry) { return hashValue(entry); });
  }
};

}  // namespace ValueHashing

template <class T>
std::size_t hashValue(const T& value) {
  return ValueHashing::Of<T>::hash(value);
}

}  // namespace StreamBase
