#pragma once

#include <functional>
#include <string>

#include "Platform/Base/Hash.h"

namespace InputKit {

// The sound of one running application.
struct AppSoundConfig {
  std::string bundleID;  // the application's identifier
  std::string appName;   // its name as shown to the operator
  bool playsHere;        // its sound stays audible on this computer's own output while taken

  bool operator==(const AppSoundConfig&) const = default;
};

}  // namespace InputKit

template <>
struct std::hash<InputKit::AppSoundConfig> {
  std::size_t operator()(const InputKit::AppSoundConfig& config) const noexcept {
    return Platform::hashFields(config.bundleID, config.appName, config.playsHere);
  }
};
