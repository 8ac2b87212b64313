/*
 * Opens a udev context of its own for each call and returns copied records, so no udev handle
 * outlives the call. Handles are declared after the context they come from and are therefore
 * released before it.
 */
#include "Platform/Hardware/UsbDevices.h"

#include <cstring>

#include "Platform/Hardware/Udev.h"

namespace Platform {

std::vector<UsbDevice> UsbDevices::all() {
  std::vector<UsbDevice> devices;
  const Udev::Context context(udev_new());
  if (!context) return devices;
  Udev::forEach(context.get(), "usb", [&](udev_device* device) {
    const char* type = udev_device_get_devtype(device);
    // The subsystem lists the interfaces of each device as well; they are passed over.
    if (type != nullptr && std::strcmp(type, "usb_device") == 0) {
      devices.push_back(Udev::usbDevice(device));
    }
  });
  return devices;
}

std::optional<UsbDevice> UsbDevices::holding(const std::string& syspath) {
  // An empty path would otherwise turn into "/sys" itself.
  if (syspath.empty()) return std::nullopt;
  const std::string full = syspath.starts_with("/sys/") ? syspath : "/sys" + syspath;
  const Udev::Context context(udev_new());
  if (!context) return std::nullopt;
  const Udev::Device device(udev_device_new_from_syspath(context.get(), full.c_str()));
  if (!device) return std::nullopt;
  // Borrowed from `device`, so it is copied into a record before `device` is released.
  udev_device* usb = Udev::owningUsbDevice(device.get());
  if (usb == nullptr) return std::nullopt;
  return Udev::usbDevice(usb);
}

}  // namespace Platform
