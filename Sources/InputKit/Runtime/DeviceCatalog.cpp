/*
 * Brings three unlike platform lists (video capture nodes, sound server inputs, X displays) into
 * one shape, with a switch on the kind choosing the list. The id links the calls: the node id,
 * sound uid or display uuid that `devices` puts first in a row is what the other methods later
 * look up. As the system may change between two calls, a device that has gone gives false, nullopt
 * or an empty list.
 */
#include "InputKit/Runtime/DeviceCatalog.h"

#include "InputKit/Runtime/USBDevices.h"
#include "Platform/Audio/SoundDevices.h"
#include "Platform/Capture/Screen/Displays.h"
#include "Platform/Hardware/UsbDevices.h"

namespace InputKit {

namespace {

std::optional<Platform::VideoCaptureNode> cameraWithID(const std::string& id) {
  for (Platform::VideoCaptureNode& node : Platform::VideoCaptureNodes::all()) {
    // The loop ends at the first match, so no later pass meets the node emptied by the move.
    if (node.id == id) return std::move(node);
  }
  return std::nullopt;
}

}  // namespace

std::vector<Platform::VideoCaptureNode> DeviceCatalog::cameras() {
  return Platform::VideoCaptureNodes::all();
}

std::vector<DeviceInfo> DeviceCatalog::devices(DeviceKind kind) const {
  std::vector<DeviceInfo> listed;
  switch (kind) {
    case DeviceKind::camera:
      for (const Platform::VideoCaptureNode& node : cameras()) {
        // A camera without a USB device is listed too, only marked as not USB. The final 0 stands
        // where a sound input gives its channel count.
        listed.push_back({node.id, node.name, kind, node.usb.has_value(), 0});
      }
      break;
    case DeviceKind::sound:
      for (const Platform::SoundDevice& sound :
           Platform::SoundDevices(sessions_.soundServer).inputs()) {
        listed.push_back({sound.uid, sound.name, kind, sound.isUSB, sound.channels});
      }
      break;
    case DeviceKind::screen:
      for (const Platform::Displays::Display& display :
           Platform::Displays(sessions_.display).online()) {
        listed.push_back({display.uuid, display.name, kind, false, 0});
      }
      break;
  }
  return listed;
}

bool DeviceCatalog::isPresent(const std::string& deviceID, DeviceKind kind) const {
  switch (kind) {
    case DeviceKind::camera:
      return cameraWithID(deviceID).has_value();
    case DeviceKind::sound:
      return Platform::SoundDevices(sessions_.soundServer).device(deviceID).has_value();
    case DeviceKind::screen: {
      const auto displays = Platform::Displays(sessions_.display).online();
      return Platform::Displays::find(displays, deviceID) != nullptr;
    }
  }
  return false;
}

std::optional<DeviceIdentity> DeviceCatalog::identity(const std::string& deviceID,
                                                      DeviceKind kind) const {
  std::optional<Platform::UsbDevice> usb;
  switch (kind) {
    case DeviceKind::camera:
      if (auto camera = cameraWithID(deviceID)) usb = std::move(camera->usb);
      break;
    case DeviceKind::sound:
      if (const auto sound = Platform::SoundDevices(sessions_.soundServer).device(deviceID)) {
        // A capture node carries its USB device with it; a sound device has only a sysfs path,
        // from which the USB device holding it is looked up.
        usb = Platform::UsbDevices::holding(sound->sysfsPath);
      }
      break;
    case DeviceKind::screen:
      break;
  }
  // Screens, devices that have gone and devices not on USB all end here.
  if (!usb) return std::nullopt;
  return USBDevices::identityOf(*usb);
}

std::vector<std::string> DeviceCatalog::linkedSounds(const std::string& captureID) const {
  std::vector<std::string> linked;
  const std::optional<Platform::VideoCaptureNode> camera = cameraWithID(captureID);
  if (!camera || !camera->usb) return linked;
  for (const Platform::SoundDevice& sound :
       Platform::SoundDevices(sessions_.soundServer).inputs()) {
    const std::optional<Platform::UsbDevice> usb = Platform::UsbDevices::holding(sound.sysfsPath);
    // Equal syspaths mean the same plugged-in device, not just the same model: with two identical
    // cards attached, each picture is paired with its own card's sound.
    if (usb && usb->syspath == camera->usb->syspath) linked.push_back(sound.uid);
  }
  return linked;
}

}  // namespace InputKit
