#pragma once

#include <optional>
#include <string>
#include <vector>

#include "InputKit/Contract/DeviceIdentity.h"
#include "InputKit/Contract/DeviceInfo.h"
#include "InputKit/Contract/DeviceKind.h"

namespace InputKit {

// The USB identities of the devices connected now, asked of the system afresh at every call.
class DeviceIdentities {
 public:
  virtual ~DeviceIdentities() = default;

  // The USB identity of the camera or sound device with that id; none when it has none.
  virtual std::optional<DeviceIdentity> identity(const std::string& deviceID,
                                                 DeviceKind kind) const = 0;
  // The sound devices the system links to the capture device with that id: the sound of the
  // same USB device.
  virtual std::vector<std::string> linkedSounds(const std::string& captureID) const = 0;

  // The one sound device of `among` that belongs to the same USB device as the switcher's
  // capture device, or none: the single one the system links to it, else the single one whose
  // USB identity matches (serial and vendor when both have a serial, else the location).
  std::optional<DeviceInfo> pairedSound(const std::string& captureID,
                                        const std::vector<DeviceInfo>& among) const;
};

}  // namespace InputKit
