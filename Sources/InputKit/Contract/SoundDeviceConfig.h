#pragma once

#include <functional>
#include <string>

#include "InputKit/Contract/SoundChannels.h"
#include "StreamBase/Values/Describe.h"

namespace InputKit {

// One or two input channels of a sound device.
struct SoundDeviceConfig {
  std::string deviceID;    // the sound device's unique identifier
  std::string deviceName;  // its name as shown to the operator
  SoundChannels channels;  // which of its input channels are taken

  bool operator==(const SoundDeviceConfig&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("deviceID", &SoundDeviceConfig::deviceID),
                                field("deviceName", &SoundDeviceConfig::deviceName),
                                field("channels", &SoundDeviceConfig::channels));
  }
};

}  // namespace InputKit
