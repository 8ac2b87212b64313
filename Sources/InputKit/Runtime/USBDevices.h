#pragma once

#include <vector>

#include "InputKit/Contract/DeviceIdentity.h"
#include "Platform/Hardware/UsbDevice.h"

namespace InputKit {

// The USB identities of the devices plugged in now.
struct USBDevices {
  // Every USB device, in the order the system lists them.
  static std::vector<DeviceIdentity> all();

  static DeviceIdentity identityOf(const Platform::UsbDevice& device);
};

}  // namespace InputKit
