/*
 * Walks udev's video4linux devices, keeps the nodes that capture and builds a record for each.
 * Whether a node captures is taken from udev's property, and the driver is asked only when that
 * property is missing. The owning USB device is looked up before the id is chosen, because its
 * serial number decides which link may serve as the id.
 */
#include "Platform/Hardware/VideoCaptureNodes.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "Platform/Hardware/Udev.h"

namespace Platform {

namespace {

// The name of the first link in the folder, or empty.
std::string_view linkIn(std::string_view devlinks, std::string_view folder) {
  std::size_t at = 0;
  while (at < devlinks.size()) {
    const std::size_t end = devlinks.find(' ', at);
    const std::string_view link =
        devlinks.substr(at, end == std::string_view::npos ? end : end - at);
    // The link must be longer than the folder, so a match is never empty and callers can read
    // empty as "not found". The result is a view into `devlinks`.
    if (link.size() > folder.size() && link.starts_with(folder)) return link.substr(folder.size());
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return {};
}

// Asks the driver itself, for nodes that udev has not described.
bool driverCaptures(const char* devnode) {
  // Opened without blocking, and closed on exec so that a child process does not inherit the
  // device.
  const int fd = open(devnode, O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  v4l2_capability capability{};
  const bool answered = ioctl(fd, VIDIOC_QUERYCAP, &capability) == 0;
  close(fd);
  if (!answered) return false;
  // `capabilities` covers the whole device and `device_caps` only this node. A camera's metadata
  // node would pass as a capture node by the first, so the second is used wherever the driver
  // fills it in.
  const std::uint32_t caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) != 0
                                 ? capability.device_caps
                                 : capability.capabilities;
  return (caps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE)) != 0;
}

bool captures(udev_device* device) {
  const char* listed = udev_device_get_property_value(device, "ID_V4L_CAPABILITIES");
  // When udev lists capabilities its word is final, even if it says no, and the device is not
  // opened. The colons on both sides make "capture" match as a whole entry only.
  if (listed != nullptr)
    return std::string_view(listed).find(":capture:") != std::string_view::npos;
  const char* devnode = udev_device_get_devnode(device);
  return devnode != nullptr && driverCaptures(devnode);
}

}  // namespace

std::string VideoCaptureNodes::stableID(std::string_view devlinks, bool hasSerial,
                                        std::string_view kernelName) {
  // A device with a serial number but no by-id link still goes on to the by-path link.
  if (hasSerial) {
    if (const std::string_view byID = linkIn(devlinks, "/dev/v4l/by-id/"); !byID.empty()) {
      return std::string(byID);
    }
  }
  if (const std::string_view byPath = linkIn(devlinks, "/dev/v4l/by-path/"); !byPath.empty()) {
    return std::string(byPath);
  }
  return std::string(kernelName);
}

std::vector<VideoCaptureNode> VideoCaptureNodes::all() {
  std::vector<VideoCaptureNode> nodes;
  const Udev::Context context(udev_new());
  if (!context) return nodes;
  Udev::forEach(context.get(), "video4linux", [&](udev_device* device) {
    const std::string_view kernelName = udev_device_get_sysname(device);
    const char* devnode = udev_device_get_devnode(device);
    // The subsystem also holds nodes of other kinds, such as radio and VBI. `captures` comes last
    // because it may have to open the device.
    if (!kernelName.starts_with("video") || devnode == nullptr || !captures(device)) return;
    VideoCaptureNode node;
    if (udev_device* usb = Udev::owningUsbDevice(device)) node.usb = Udev::usbDevice(usb);
    const bool hasSerial = node.usb && node.usb->serial;
    // The temporary DEVLINKS string lives until this statement ends, and `stableID` returns a
    // string of its own, so no view is left dangling.
    node.id = stableID(Udev::property(device, "DEVLINKS"), hasSerial, kernelName);
    node.name = Udev::attribute(device, "name");
    if (node.name.empty()) node.name = kernelName;
    node.devnode = devnode;
    node.syspath = udev_device_get_syspath(device);
    nodes.push_back(std::move(node));
  });
  return nodes;
}

}  // namespace Platform
