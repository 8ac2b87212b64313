#pragma once

#include <cstdint>
#include <vector>

#include "StreamBase/Values/Describe.h"

namespace InputKit {

// What a sound device driver starts a device from.
struct SoundDeviceFacts {
  std::uint32_t device = 0;   // the sound server's number for the device
  std::vector<int> buffers;   // the channels of each of its buffers, in buffer order
  double rate = 0;            // its sample rate; 0 when it cannot be read
  bool isFloat = false;       // it hands over 32-bit float samples
  std::uint32_t latency = 0;  // frames it holds before handing sound on; 0 when unknown

  bool operator==(const SoundDeviceFacts&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("device", &SoundDeviceFacts::device), field("buffers", &SoundDeviceFacts::buffers),
        field("rate", &SoundDeviceFacts::rate), field("isFloat", &SoundDeviceFacts::isFloat),
        field("latency", &SoundDeviceFacts::latency));
  }
};

}  // namespace InputKit
