#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "InputKit/Adapters/SoundDevice/SoundDeviceFacts.h"
#include "InputKit/Adapters/SoundDevice/SoundTap.h"
#include "Platform/Dispatch/SerialQueue.h"

namespace InputKit {

// Something running on a sound device until it is stopped: the capture or the watch.
class RunningProc {
 public:
  virtual ~RunningProc() = default;
  // Once it returns, nothing of it runs any more. May be called again.
  virtual void stop() = 0;
};

// Every hardware call of the sound device driver, so that other hardware access can take the
// place of the sound server's.
class SoundHardware {
 public:
  virtual ~SoundHardware() = default;

  // The device with that unique id, none when there is none with input channels.
  virtual std::optional<SoundDeviceFacts> facts(const std::string& uid) const = 0;
  // Starts handing the device's sound to the tap's `capture`, on a thread of the hardware's
  // own; none when it cannot be started.
  virtual std::unique_ptr<RunningProc> start(std::uint32_t device,
                                             std::shared_ptr<SoundTap> tap) = 0;
  // Calls `changed` on the queue whenever the device's rate or channel layout changes; the
  // queue outlives the watch.
  virtual std::unique_ptr<RunningProc> watch(std::uint32_t device, Platform::SerialQueue& queue,
                                             std::function<void()> changed) = 0;
};

}  // namespace InputKit
