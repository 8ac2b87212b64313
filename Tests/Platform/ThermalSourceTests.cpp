/*
 * Checks how SysfsThermalSource derives a thermal state and the low-power mode from files under a
 * sysfs root. put() writes one file, and zone() uses it to lay out a thermal zone with its trip
 * points. The first three tests read a finished tree once. The last one rewrites files under a
 * living source and counts the observer calls that poll() leads to.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Power/SysfsThermalSource.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using Platform::SysfsThermalSource;
using Platform::ThermalState;

void put(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // Opening the file empties it first, so a second put() replaces the old text. The tests use this
  // to change a temperature or profile in place.
  std::ofstream(file) << text;
}

struct Trip {
  std::string type;
  // Thousandths of a degree: 80000 stands for 80 degrees Celsius.
  long long milliDegrees;
};

// A thermal zone as the kernel shows it: a temperature and numbered trip points.
void zone(const fs::path& root, int index, long long milliDegrees, const std::vector<Trip>& trips) {
  const fs::path folder = root / "class/thermal" / ("thermal_zone" + std::to_string(index));
  put(folder / "temp", std::to_string(milliDegrees) + "\n");
  // The position in the list becomes the number in the file name: the second of laptopTrips gives
  // trip_point_1_type with "passive" and trip_point_1_temp with 80000.
  for (std::size_t i = 0; i < trips.size(); ++i) {
    put(folder / ("trip_point_" + std::to_string(i) + "_type"), trips[i].type + "\n");
    put(folder / ("trip_point_" + std::to_string(i) + "_temp"),
        std::to_string(trips[i].milliDegrees) + "\n");
  }
}

// As the cases below show, reaching "active" gives fair, "passive" serious, and "hot" already
// critical.
const std::vector<Trip> laptopTrips = {
    {"active", 60000}, {"passive", 80000}, {"hot", 95000}, {"critical", 105000}};

TEST(SysfsThermalSource, TheHottestZoneAgainstItsTripPointsDecides) {
  struct Case {
    long long milliDegrees;
    ThermalState state;
  };
  // A trip point counts as soon as it is reached: 59999 is still nominal and 60000 is fair.
  for (const Case& each : std::vector<Case>{{45000, ThermalState::nominal},
                                            {59999, ThermalState::nominal},
                                            {60000, ThermalState::fair},
                                            {80000, ThermalState::serious},
                                            {95000, ThermalState::critical},
                                            {110000, ThermalState::critical}}) {
    TestSupport::TemporaryFolder root;
    // Stays below all its trip points, so the state has to come from the hotter zone 1.
    zone(root.path(), 0, 40000, laptopTrips);
    zone(root.path(), 1, each.milliDegrees, laptopTrips);
    // A cooling device lies in the same folder as the zones and must not disturb the result.
    put(root / "class/thermal/cooling_device0/cur_state", "0\n");
    EXPECT_EQ(SysfsThermalSource(root.path()).thermalState(), each.state) << each.milliDegrees;
  }
}

TEST(SysfsThermalSource, ZonesWithoutTripsOrTemperaturesAndMissingTreesAreNominal) {
  TestSupport::TemporaryFolder root;
  EXPECT_EQ(SysfsThermalSource(root.path()).thermalState(), ThermalState::nominal);
  EXPECT_FALSE(SysfsThermalSource(root.path()).isLowPowerModeEnabled());
  // Hot, but with no trip point to measure against, so it adds nothing to the state.
  zone(root.path(), 0, 99000, {});
  zone(root.path(), 1, 99000, {{"passive", 70000}});
  // Replaces the temperature that zone() wrote. Were 99000 still read, the passive trip at 70000
  // would make the state serious and not fair.
  put(root / "class/thermal/thermal_zone1/temp", "unreadable\n");
  // 99000 is past both trips, but "fan" is not a type that counts; the active trip at 98000 alone
  // gives the fair expected below.
  zone(root.path(), 2, 99000, {{"fan", 70000}, {"active", 98000}});
  EXPECT_EQ(SysfsThermalSource(root.path()).thermalState(), ThermalState::fair);
}

TEST(SysfsThermalSource, LowPowerModeComesFromThePlatformProfile) {
  struct Case {
    const char* profile;
    bool lowPower;
  };
  // The whole word has to match, so "low-power-ish" does not pass for "low-power".
  for (const Case& each : std::vector<Case>{{"low-power\n", true},
                                            {"power-saver\n", true},
                                            {"balanced\n", false},
                                            {"performance\n", false},
                                            {"low-power-ish\n", false}}) {
    TestSupport::TemporaryFolder root;
    put(root / "firmware/acpi/platform_profile", each.profile);
    EXPECT_EQ(SysfsThermalSource(root.path()).isLowPowerModeEnabled(), each.lowPower)
        << each.profile;
  }
}

TEST(SysfsThermalSource, PollingPostsWhatChanged) {
  TestSupport::TemporaryFolder root;
  zone(root.path(), 0, 40000, laptopTrips);
  put(root / "firmware/acpi/platform_profile", "balanced\n");
  SysfsThermalSource source(root.path());
  int heat = 0;
  int power = 0;
  // The returned observation is kept in a variable, because the test ends it by hand further down.
  auto heatObservation = source.observeThermalState([&] { ++heat; });
  auto powerObservation = source.observePowerState([&] { ++power; });

  // Nothing has changed since the source was made, so the first poll must not post.
  source.poll();
  EXPECT_EQ(heat + power, 0);
  // From 40000 to 85000 passes the passive trip at 80000, which moves the state from nominal to
  // serious: one heat post, no power post.
  zone(root.path(), 0, 85000, laptopTrips);
  source.poll();
  EXPECT_EQ(heat, 1);
  EXPECT_EQ(power, 0);
  zone(root.path(), 0, 86000, laptopTrips);  // warmer, still serious
  put(root / "firmware/acpi/platform_profile", "low-power\n");
  source.poll();
  EXPECT_EQ(heat, 1);
  EXPECT_EQ(power, 1);

  heatObservation.end();
  // Back to nominal is a change of state, so the count would reach 2 if the ended observation were
  // still called.
  zone(root.path(), 0, 40000, laptopTrips);
  source.poll();
  EXPECT_EQ(heat, 1);
}

}  // namespace
