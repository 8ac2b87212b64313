#pragma once

#include <optional>
#include <string>
#include <vector>

#include "InputKit/Contract/DeviceIdentities.h"
#include "InputKit/Contract/DeviceIdentity.h"
#include "InputKit/Contract/DeviceInfo.h"
#include "InputKit/Contract/DeviceKind.h"
#include "InputKit/Contract/DevicePresence.h"
#include "Platform/Hardware/VideoCaptureNodes.h"

namespace InputKit {

// The one place that asks the system which capture devices it has: the cameras and capture
// cards udev lists, the sound server's inputs and the X server's screens. It lists them for the
// source chooser, answers whether one is plugged in, and ties a camera or a sound input to the
// USB device it sits on, so that a capture card is found again on another port and its sound
// is paired with its picture. It keeps nothing: every call asks the system afresh.
class DeviceCatalog final : public DevicePresence, public DeviceIdentities {
 public:
  // Which sound server and X display to ask; empty for the session's own.
  struct Sessions {
    std::string soundServer;
    std::string display;
  };

  DeviceCatalog() = default;
  explicit DeviceCatalog(Sessions sessions) : sessions_(std::move(sessions)) {}

  // In the order the system gives them.
  std::vector<DeviceInfo> devices(DeviceKind kind) const;
  bool isPresent(const std::string& deviceID, DeviceKind kind) const override;
  // The USB identity of a camera or sound input; screens have none.
  std::optional<DeviceIdentity> identity(const std::string& deviceID,
                                         DeviceKind kind) const override;
  // The sound inputs on the camera's own USB device, in the sound server's order.
  std::vector<std::string> linkedSounds(const std::string& captureID) const override;

  // The capture devices plugged in now.
  static std::vector<Platform::VideoCaptureNode> cameras();

 private:
  Sessions sessions_;
};

}  // namespace InputKit
