#pragma once

#include <functional>
#include <string>

#include "StreamBase/Values/Describe.h"

namespace InputKit {

// An NDI source on the local network.
struct NDIConfig {
  std::string source;  // its full name as the network announces it, such as "HALL-PC (Cam 1)"

  bool operator==(const NDIConfig&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("source", &NDIConfig::source));
  }
};

}  // namespace InputKit
