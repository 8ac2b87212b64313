#pragma once

#include <functional>
#include <string>

#include "StreamBase/Values/Describe.h"

namespace InputKit {

// A camera, capture card or switcher that the system offers as a capture device.
struct CameraConfig {
  std::string deviceID;    // the capture device's unique identifier
  std::string deviceName;  // its name as shown to the operator

  bool operator==(const CameraConfig&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("deviceID", &CameraConfig::deviceID),
                                field("deviceName", &CameraConfig::deviceName));
  }
};

}  // namespace InputKit
