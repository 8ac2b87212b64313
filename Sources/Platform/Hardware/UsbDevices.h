#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Hardware/UsbDevice.h"

namespace Platform {

// The USB devices plugged in now, read afresh from udev at every call.
struct UsbDevices {
  // Every usb_device, in the order udev lists them; empty when udev cannot be read.
  static std::vector<UsbDevice> all();

  // The usb_device at or above a sysfs path ("/sys/devices/…", or "/devices/…" as sound
  // servers write it); absent when there is no such device or it sits on no USB device.
  static std::optional<UsbDevice> holding(const std::string& syspath);
};

}  // namespace Platform
