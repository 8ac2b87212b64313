#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Hardware/UsbDevice.h"

namespace Platform {

// One video device node that captures pictures (a camera or a capture card).
struct VideoCaptureNode {
  // Stays the same across restarts: the node's name under /dev/v4l/by-id when its USB device
  // has a serial number, else under /dev/v4l/by-path (cards of one model share their by-id
  // name), else its kernel name ("video0").
  std::string id;
  std::string name;     // as the driver names it; the kernel name when it names none
  std::string devnode;  // "/dev/video0"
  std::string syspath;
  std::optional<UsbDevice> usb;  // the USB device it belongs to, when it sits on one

  bool operator==(const VideoCaptureNode&) const = default;
};

// The capture nodes there are now, read afresh from udev at every call.
struct VideoCaptureNodes {
  // Every video4linux node that can capture, in the order udev lists them; empty when udev
  // cannot be read.
  static std::vector<VideoCaptureNode> all();

  // The id rule above over udev's DEVLINKS (links separated by blanks).
  static std::string stableID(std::string_view devlinks, bool hasSerial,
                              std::string_view kernelName);
};

}  // namespace Platform
