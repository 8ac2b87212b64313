#pragma once

#include <atomic>

#include "Platform/Power/ThermalSource.h"

namespace SupportKitTests {

// Stands in for the computer's sensors: the test sets the state and posts the notifications.
class FakeThermalSource final : public Platform::ThermalSource {
 public:
  Platform::ThermalState thermalState() const override { return state.load(); }
  bool isLowPowerModeEnabled() const override { return lowPower.load(); }

  void postHeat() { postThermalStateChange(); }
  void postPower() { postPowerStateChange(); }

  std::atomic<Platform::ThermalState> state{Platform::ThermalState::nominal};
  std::atomic<bool> lowPower{false};
};

}  // namespace SupportKitTests
