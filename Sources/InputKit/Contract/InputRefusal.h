#pragma once

#include <functional>
#include <string>

namespace InputKit {

// Why an input could not be added or changed: the whole sentence shown to the operator.
struct InputRefusal {
  std::string sentence;

  bool operator==(const InputRefusal&) const = default;
};

}  // namespace InputKit

template <>
struct std::hash<InputKit::InputRefusal> {
  std::size_t operator()(const InputKit::InputRefusal& refusal) const noexcept {
    return std::hash<std::string>{}(refusal.sentence);
  }
};
