#pragma once

#include <string>

#include "InputKit/Adapters/SoundDevice/SoundHardware.h"

namespace InputKit {

// The sound server's sources as sound devices: each has one buffer of all its channels, float
// samples (the server converts the sample format, never the rate), and the latency the server
// reports for it. Each capture and each watch keeps a connection of its own.
class PulseSoundHardware final : public SoundHardware {
 public:
  // The server to reach, such as "unix:/run/…/native"; empty for the session's own.
  explicit PulseSoundHardware(std::string server = {}) : server_(std::move(server)) {}

  std::optional<SoundDeviceFacts> facts(const std::string& uid) const override;
  std::unique_ptr<RunningProc> start(std::uint32_t device, std::shared_ptr<SoundTap> tap) override;
  std::unique_ptr<RunningProc> watch(std::uint32_t device, Platform::SerialQueue& queue,
                                     std::function<void()> changed) override;

 private:
  std::string server_;
};

}  // namespace InputKit
