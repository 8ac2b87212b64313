#pragma once

// Handles of libudev for the Platform code that lists devices; not part of Platform's interface
// (only its own sources include libudev).

#include <libudev.h>

#include <memory>
#include <optional>
#include <string>

#include "Platform/Hardware/UsbDevice.h"

namespace Platform::Udev {

struct ContextRelease {
  void operator()(udev* context) const { udev_unref(context); }
};
struct DeviceRelease {
  void operator()(udev_device* device) const { udev_device_unref(device); }
};
struct EnumerationRelease {
  void operator()(udev_enumerate* enumeration) const { udev_enumerate_unref(enumeration); }
};

using Context = std::unique_ptr<udev, ContextRelease>;
using Device = std::unique_ptr<udev_device, DeviceRelease>;
using Enumeration = std::unique_ptr<udev_enumerate, EnumerationRelease>;

// A text attribute or property; empty when absent.
std::string attribute(udev_device* device, const char* name);
std::string property(udev_device* device, const char* name);

// The record of a device whose devtype is "usb_device".
UsbDevice usbDevice(udev_device* device);

// The usb_device that is the device itself or holds it; absent when it sits on no USB device.
// The answer belongs to `device` (it lives as long as `device` does).
udev_device* owningUsbDevice(udev_device* device);

// The syspaths of every device of a subsystem, in the order udev lists them.
template <typename Visit>
void forEach(udev* context, const char* subsystem, Visit&& visit) {
  const Enumeration enumeration(udev_enumerate_new(context));
  if (!enumeration) return;
  udev_enumerate_add_match_subsystem(enumeration.get(), subsystem);
  if (udev_enumerate_scan_devices(enumeration.get()) < 0) return;
  udev_list_entry* entry = nullptr;
  udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumeration.get())) {
    const Device device(udev_device_new_from_syspath(context, udev_list_entry_get_name(entry)));
    if (device) visit(device.get());
  }
}

}  // namespace Platform::Udev
