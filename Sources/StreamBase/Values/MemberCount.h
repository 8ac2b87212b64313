#pragma once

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

// Whether an aggregate has exactly `count` members: its braces take that many initialisers
// (the members after them made from nothing) and not one more. A lower count can fail on its
// own when a later member cannot be made from nothing, so the test asks only about `count`.
// (An array member would count once per element; the value types hold none.)
template <class T, std::size_t count>
constexpr bool aggregateHas() {
  return bracesTake<T, count>() && !bracesTake<T, count + 1>();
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
