#pragma once

#include <cstddef>

#include "Platform/Base/Hash.h"

namespace StreamBase {

// The hash of a set or map whose equality ignores order: the entries' hashes are summed, so
// two containers with equal contents hash alike whatever their bucket order.
template <class Container, class EntryHash>
std::size_t hashUnordered(const Container& container, EntryHash entryHash) {
  std::size_t sum = 0;
  for (const auto& entry : container) sum += entryHash(entry);
  return Platform::hashCombine(Platform::hashOf(container.size()), sum);
}

template <class Set>
std::size_t hashSet(const Set& set) {
  return hashUnordered(set, [](const auto& element) { return Platform::hashOf(element); });
}

template <class Map>
std::size_t hashMap(const Map& map) {
  return hashUnordered(
      map, [](const auto& entry) { return Platform::hashFields(entry.first, entry.second); });
}

}  // namespace StreamBase
