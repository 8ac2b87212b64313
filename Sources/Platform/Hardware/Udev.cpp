/*
 * Turns the C strings and device pointers that libudev lends out into records that own their text.
 */
#include "Platform/Hardware/Udev.h"

#include <cstring>

namespace Platform::Udev {

// libudev keeps ownership of the value, so it is copied. An attribute that is there but empty
// looks the same as an absent one.
std::string attribute(udev_device* device, const char* name) {
  const char* value = udev_device_get_sysattr_value(device, name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string property(udev_device* device, const char* name) {
  const char* value = udev_device_get_property_value(device, name);
  return value == nullptr ? std::string() : std::string(value);
}

UsbDevice usbDevice(udev_device* device) {
  UsbDevice record;
  record.syspath = udev_device_get_syspath(device);
  // The parsers refuse empty text, so an attribute that is absent ends up as an absent field.
  record.serial = usbSerial(attribute(device, "serial"));
  record.vendor = usbHexID(attribute(device, "idVendor"));
  record.product = usbHexID(attribute(device, "idProduct"));
  record.name = attribute(device, "product");
  record.location = usbLocation(attribute(device, "busnum"), attribute(device, "devpath"));
  return record;
}

udev_device* owningUsbDevice(udev_device* device) {
  const char* subsystem = udev_device_get_subsystem(device);
  const char* type = udev_device_get_devtype(device);
  // The parent search below starts above the device, so the device itself is tested first. Both
  // strings must match, because USB interfaces are in the "usb" subsystem too.
  if (subsystem != nullptr && type != nullptr && std::strcmp(subsystem, "usb") == 0 &&
      std::strcmp(type, "usb_device") == 0) {
    return device;
  }
  return udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device");
}

}  // namespace Platform::Udev
