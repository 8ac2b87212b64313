#pragma once

#include <functional>
#include <string>

#include "Platform/Base/Hash.h"

namespace InputKit {

// One display of this computer.
struct ScreenConfig {
  std::string displayID;    // the display's identifier written as text
  std::string displayName;  // its name as shown to the operator

  bool operator==(const ScreenConfig&) const = default;
};

}  // namespace InputKit

template <>
struct std::hash<InputKit::ScreenConfig> {
  std::size_t operator()(const InputKit::ScreenConfig& config) const noexcept {
    return Platform::hashFields(config.displayID, config.displayName);
  }
};
