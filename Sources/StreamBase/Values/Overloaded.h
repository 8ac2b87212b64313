#pragma once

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

}  // namespace StreamBase
