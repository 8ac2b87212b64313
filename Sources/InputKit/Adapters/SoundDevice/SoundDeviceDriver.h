#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "InputKit/Adapters/SoundDevice/SoundHardware.h"
#include "InputKit/Contract/DeviceDriver.h"
#include "InputKit/Contract/SoundDeviceConfig.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "SoundKit/Engine/SoundEngine.h"

namespace InputKit {

// The driver of a sound device source: once open it has checked the device's format, chosen the
// configured channel or pair, and copies every buffer the device hands over into the sound
// engine's ring for the input's key, stamped with the time the sound entered the device. It
// follows a change of the device's rate or channel layout by starting again from fresh facts.
// It never talks to the sink; its sentences all begin with the device's name. Held by
// `std::shared_ptr`.
class SoundDeviceDriver final : public DeviceDriver,
                                public std::enable_shared_from_this<SoundDeviceDriver> {
 public:
  // The queue is "input.sound." and the device's id.
  SoundDeviceDriver(const SoundDeviceConfig& config, std::shared_ptr<SoundKit::SoundEngine> engine,
                    std::shared_ptr<SoundHardware> hardware);
  ~SoundDeviceDriver() override;

  std::optional<std::string> open(const StreamBase::InputKey& key,
                                  std::shared_ptr<StreamBase::InputSink> sink) override;
  void close() override;
  const Platform::AtomicCount& deliveries() const override { return deliveries_; }
  std::optional<std::string> problem() const override;

  // Host-clock ticks (nanoseconds) of that many seconds; 0 for none or less.
  static std::uint64_t hostTicks(double seconds);

 private:
  std::optional<std::string> start(const SoundDeviceFacts& facts);
  void changed();
  void stopRunning();

  Platform::AtomicCount deliveries_;
  const std::string deviceID_;
  const std::string name_;
  const SoundChannels channels_;
  const std::shared_ptr<SoundKit::SoundEngine> engine_;
  const std::shared_ptr<SoundHardware> hardware_;
  std::unique_ptr<Platform::SerialQueue> queue_;

  // Touched only on the queue.
  std::optional<StreamBase::InputKey> key_;
  std::unique_ptr<RunningProc> proc_;
  std::unique_ptr<RunningProc> watch_;
  std::optional<std::string> failure_;
};

}  // namespace InputKit
