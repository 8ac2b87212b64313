#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HealthWatch/Readings/MacSensors.h"
#include "Support/TemporaryFolder.h"

namespace {

using HealthWatch::MacSensors;

// This machine has neither power supplies nor thermal zones.
TEST(MacSensors, ThisComputerIsNominalAndNotOnBattery) {
  EXPECT_FALSE(MacSensors::power().onBattery);
  EXPECT_EQ(MacSensors::heat(), Platform::ThermalState::nominal);
}

TEST(MacSensors, PowerAsksTheTreeAfreshEachTime) {
  TestSupport::TemporaryFolder root;
  const std::filesystem::path battery = root / "class/power_supply/BAT0";
  std::filesystem::create_directories(battery);
  std::ofstream(battery / "type") << "Battery\n";
  std::ofstream(battery / "status") << "Discharging\n";
  EXPECT_TRUE(MacSensors::power(root.path()).onBattery);
  std::ofstream(battery / "status") << "Charging\n";
  EXPECT_FALSE(MacSensors::power(root.path()).onBattery);
}

}  // namespace
