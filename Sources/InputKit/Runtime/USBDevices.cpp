/*
 * Turns the platform's USB device list into the identities the inputs use, copying field by field;
 * nothing is kept between calls, so each call to `all` asks the platform again.
 */
#include "InputKit/Runtime/USBDevices.h"

#include "Platform/Hardware/UsbDevices.h"

namespace InputKit {

std::vector<DeviceIdentity> USBDevices::all() {
  std::vector<DeviceIdentity> identities;
  for (const Platform::UsbDevice& device : Platform::UsbDevices::all()) {
    identities.push_back(identityOf(device));
  }
  return identities;
}

DeviceIdentity USBDevices::identityOf(const Platform::UsbDevice& device) {
  DeviceIdentity identity;
  identity.serial = device.serial;
  identity.vendor = device.vendor;
  identity.product = device.product;
  identity.name = device.name;
  identity.location = device.location;
  return identity;
}

}  // namespace InputKit
