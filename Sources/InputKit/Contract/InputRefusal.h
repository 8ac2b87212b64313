#pragma once

#include <functional>
#include <string>

#include "StreamBase/Values/Describe.h"

namespace InputKit {

// Why an input could not be added or changed: the whole sentence shown to the operator.
struct InputRefusal {
  std::string sentence;

  bool operator==(const InputRefusal&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("sentence", &InputRefusal::sentence));
  }
};

}  // namespace InputKit
