#pragma once

#include <string>

#include "InputKit/Contract/DeviceKind.h"

namespace InputKit {

// Whether a device is connected now. Safe to call from any thread.
class DevicePresence {
 public:
  virtual ~DevicePresence() = default;

  virtual bool isPresent(const std::string& deviceID, DeviceKind kind) const = 0;
};

}  // namespace InputKit
