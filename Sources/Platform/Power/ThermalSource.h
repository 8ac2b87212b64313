#pragma once

#include <functional>

#include "Platform/Power/PowerNotification.h"
#include "Platform/Power/ThermalState.h"

namespace Platform {

// The computer's thermal state and low-power mode, and notifications when either changes.
// Handlers run on the thread that notices the change.
class ThermalSource {
 public:
  virtual ~ThermalSource() = default;

  virtual ThermalState thermalState() const = 0;
  virtual bool isLowPowerModeEnabled() const = 0;

  [[nodiscard]] PowerObservation observeThermalState(std::function<void()> handler) {
    return thermalStateChanged_.observe(std::move(handler));
  }
  [[nodiscard]] PowerObservation observePowerState(std::function<void()> handler) {
    return powerStateChanged_.observe(std::move(handler));
  }

 protected:
  void postThermalStateChange() { thermalStateChanged_.post(); }
  void postPowerStateChange() { powerStateChanged_.post(); }

 private:
  PowerNotification thermalStateChanged_;
  PowerNotification powerStateChanged_;
};

}  // namespace Platform
