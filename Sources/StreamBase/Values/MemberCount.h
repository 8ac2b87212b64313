#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace StreamBase::MemberCount {

// Stands for any member in a braced initialiser; never converted at run time.
struct AnyMember {
  template <class T>
  operator T() const;  // NOLINT: converts to every member type on purpose
};

template <class T, std::size_t count>
constexpr bool bracesTake() {
  return []<std::size_t... position>(std::index_sequence<position...>) {
    return requires { T{(void(position), AnyMember{})...}; };
  }
  (std::make_index_sequence<count>{});
}

// How many members an aggregate has: the most initialisers its braces take. (An array member
// would count once per element; the value types hold none.)
template <class T, std::size_t counted = 0>
constexpr std::size_t ofAggregate() {
  if constexpr (bracesTake<T, counted + 1>()) {
    return ofAggregate<T, counted + 1>();
  } else {
    return counted;
  }
}

// The size of a struct whose members are exactly these types in this order, padding included.
// Compared with sizeof, it shows a member missing from a list of a class that is not an
// aggregate, except one small enough to hide in the padding of the others.
template <class Whole, class... Members>
constexpr std::size_t laidOutSize() {
  std::size_t end = 0;
  ((end = (end + alignof(Members) - 1) / alignof(Members) * alignof(Members) + sizeof(Members)),
   ...);
  return (end + alignof(Whole) - 1) / alignof(Whole) * alignof(Whole);
}

}  // namespace StreamBase::MemberCount
