#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// One USB device as the kernel lists it (a udev "usb_device"), with what tells it apart from
// others of its model.
struct UsbDevice {
  std::string syspath;                    // where it sits in sysfs, "/sys/devices/…"
  std::optional<std::string> serial;      // absent when it reports none, or one made of odd bytes
  std::optional<int> vendor;              // idVendor
  std::optional<int> product;             // idProduct
  std::string name;                       // the product name it reports; empty when none
  std::optional<std::uint32_t> location;  // the port it sits on (see `usbLocation`)

  bool operator==(const UsbDevice&) const = default;
};

// A USB id attribute as sysfs writes it: one to four hexadecimal digits; absent otherwise.
std::optional<int> usbHexID(std::string_view text);

// A serial number as it is reported, when it is one a person could read and type: non-empty,
// valid UTF-8, without control characters, at most 255 bytes; absent otherwise.
std::optional<std::string> usbSerial(std::string_view text);

// Which port a device sits on as one number: the bus number in the top byte, then one nibble
// per port of its device path ("2.4.1"), from the top down. Absent when the bus number is not
// a decimal number from 0 to 255, the path is not dot-separated decimal ports, a port is above
// 15 or the path is deeper than 6 levels.
std::optional<std::uint32_t> usbLocation(std::string_view busnum, std::string_view devpath);

}  // namespace Platform
