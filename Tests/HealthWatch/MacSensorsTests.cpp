/*
 * Asks for power and heat from two trees: the computer's own, where the answer can be checked just
 * as far as it holds whatever the machine, and a made-up one in a temporary folder, where the
 * battery's status is known.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "HealthWatch/Readings/MacSensors.h"
#include "Support/TemporaryFolder.h"

namespace {

using HealthWatch::MacSensors;

// Any computer's own tree reads; one with no power supply at all (a desktop or a virtual
// machine) is on mains.
TEST(MacSensors, ThisComputersOwnTreeReads) {
  const std::filesystem::path supplies = "/sys/class/power_supply";
  std::error_code error;
  const bool noSupply =
      !std::filesystem::exists(supplies, error) || std::filesystem::is_empty(supplies, error);
  const auto power = MacSensors::power();
  if (noSupply) {
    EXPECT_FALSE(power.onBattery);
  }
  const auto heat = MacSensors::heat();
  EXPECT_GE(static_cast<int>(heat), static_cast<int>(Platform::ThermalState::nominal));
  EXPECT_LE(static_cast<int>(heat), static_cast<int>(Platform::ThermalState::critical));
}

TEST(MacSensors, PowerAsksTheTreeAfreshEachTime) {
  TestSupport::TemporaryFolder root;
  const std::filesystem::path battery = root / "class/power_supply/BAT0";
  std::filesystem::create_directories(battery);
  // The stream is a temporary, closed at the end of its statement, so the text is written out
  // before power() reads it. Opening `status` again below truncates it, which leaves just the new
  // word.
  std::ofstream(battery / "type") << "Battery\n";
  std::ofstream(battery / "status") << "Discharging\n";
  EXPECT_TRUE(MacSensors::power(root.path()).onBattery);
  std::ofstream(battery / "status") << "Charging\n";
  EXPECT_FALSE(MacSensors::power(root.path()).onBattery);
}

}  // namespace
