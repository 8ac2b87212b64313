#pragma once

#include <functional>
#include <string>

#include "InputKit/Contract/DeviceKind.h"
#include "Platform/Base/Hash.h"

namespace InputKit {

// One device as the device catalogue lists it.
struct DeviceInfo {
  std::string id;    // a capture device's unique id, a sound device's id or a display's id
  std::string name;  // the name it gives itself
  DeviceKind kind;   // which list it came from
  bool isUSB;        // connected over USB
  int channels;      // input channels of a sound device; 0 for cameras and screens

  bool operator==(const DeviceInfo&) const = default;
};

}  // namespace InputKit

template <>
struct std::hash<InputKit::DeviceInfo> {
  std::size_t operator()(const InputKit::DeviceInfo& device) const noexcept {
    return Platform::hashFields(device.id, device.name, static_cast<int>(device.kind), device.isUSB,
                                device.channels);
  }
};
