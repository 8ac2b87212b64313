#pragma once

#include <functional>
#include <string>

#include "Platform/Base/Hash.h"

namespace InputKit {

// A camera, capture card or switcher that the system offers as a capture device.
struct CameraConfig {
  std::string deviceID;    // the capture device's unique identifier
  std::string deviceName;  // its name as shown to the operator

  bool operator==(const CameraConfig&) const = default;
};

}  // namespace InputKit

template <>
struct std::hash<InputKit::CameraConfig> {
  std::size_t operator()(const InputKit::CameraConfig& config) const noexcept {
    return Platform::hashFields(config.deviceID, config.deviceName);
  }
};
