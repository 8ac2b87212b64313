#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "Platform/Dispatch/RepeatingTimer.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Power/ThermalSource.h"

namespace Platform {

// The thermal state and low-power mode as the kernel shows them under a sysfs tree:
// - thermal state: every thermal zone's temperature against its trip points, the hottest zone
//   deciding: at or above an "active" trip fair, a "passive" trip (the kernel throttles)
//   serious, a "hot" or "critical" trip critical; below all of them (or without zones) nominal;
// - low-power mode: the platform profile reads "low-power" or "power-saver".
// The kernel announces neither, so `poll` compares with the last reading and posts the
// notification of what changed; `startPolling` does that on a queue of its own.
class SysfsThermalSource final : public ThermalSource {
 public:
  explicit SysfsThermalSource(std::filesystem::path root = "/sys");
  ~SysfsThermalSource() override;

  ThermalState thermalState() const override;
  bool isLowPowerModeEnabled() const override;

  void poll();
  // Polls every `interval` seconds on the queue "Tessary power watch" until destroyed.
  void startPolling(double interval);

  // The computer's own source, polled every five seconds.
  static SysfsThermalSource& system();

 private:
  const std::filesystem::path root_;
  std::mutex mutex_;
  ThermalState lastState_;
  bool lastLowPower_;
  std::unique_ptr<SerialQueue> queue_;
  RepeatingTimer timer_;
};

}  // namespace Platform
