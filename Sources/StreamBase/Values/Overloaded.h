#pragma once

#include <type_traits>

namespace StreamBase {

// An overload set of handlers, one for each case of a variant, for std::visit:
//   std::visit(Overloaded{[](const A& a) { ... }, [](const B& b) { ... }}, value);
// A case without a handler does not build.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// One handler for several cases that are handled alike:
//   Overloaded{[](const OneOf<A, B> auto& either) { ... }, [](const C& c) { ... }}
// A case that two handlers take does not build either.
template <class Case, class... Cases>
concept OneOf = (std::is_same_v<Case, Cases> || ...);

}  // namespace StreamBase
