#pragma once

#include <functional>
#include <string>

#include "InputKit/Contract/SoundChannels.h"
#include "Platform/Base/Hash.h"

namespace InputKit {

// One or two input channels of a sound device.
struct SoundDeviceConfig {
  std::string deviceID;    // the sound device's unique identifier
  std::string deviceName;  // its name as shown to the operator
  SoundChannels channels;  // which of its input channels are taken

  bool operator==(const SoundDeviceConfig&) const = default;
};

}  // namespace InputKit

template <>
struct std::hash<InputKit::SoundDeviceConfig> {
  std::size_t operator()(const InputKit::SoundDeviceConfig& config) const noexcept {
    return Platform::hashFields(config.deviceID, config.deviceName, config.channels);
  }
};
