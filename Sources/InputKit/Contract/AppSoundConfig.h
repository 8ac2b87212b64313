#pragma once

#include <functional>
#include <string>

#include "StreamBase/Values/Describe.h"

namespace InputKit {

// The sound of one running application.
struct AppSoundConfig {
  std::string bundleID;  // the application's identifier
  std::string appName;   // its name as shown to the operator
  bool playsHere;        // its sound stays audible on this computer's own output while taken

  bool operator==(const AppSoundConfig&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("bundleID", &AppSoundConfig::bundleID),
                                field("appName", &AppSoundConfig::appName),
                                field("playsHere", &AppSoundConfig::playsHere));
  }
};

}  // namespace InputKit
