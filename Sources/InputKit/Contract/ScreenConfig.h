#pragma once

#include <functional>
#include <string>

#include "StreamBase/Values/Describe.h"

namespace InputKit {

// One display of this computer.
struct ScreenConfig {
  std::string displayID;    // the display's identifier written as text
  std::string displayName;  // its name as shown to the operator

  bool operator==(const ScreenConfig&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("displayID", &ScreenConfig::displayID),
                                field("displayName", &ScreenConfig::displayName));
  }
};

}  // namespace InputKit
