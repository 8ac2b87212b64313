#pragma once

#include <string>

#include "StreamBase/Values/Describe.h"

namespace StreamEngine {

// A saved destination of a running service: its id and the name the operator sees.
struct RecoveryDestination {
  std::string id;
  std::string name;

  bool operator==(const RecoveryDestination&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("id", &RecoveryDestination::id),
                                field("name", &RecoveryDestination::name));
  }
};

}  // namespace StreamEngine
