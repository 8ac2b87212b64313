#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HealthWatch/Watch/HealthWatch.h"
#include "WatchScenario.h"

namespace {

using HealthWatch::Alarm;
using HealthWatch::AlarmID;
using HealthWatch::AlarmLevel;
using HealthWatch::Readings;
using Watch = HealthWatch::HealthWatch;

// The carry-on alarm holds while the journal's last write failed and goes with the first that
// succeeds; it is a look among the others, after a problem the viewers notice.
TEST(HealthWatchCarryOn, AJournalThatCannotBeWrittenIsALookWhileItFails) {
  Readings readings;
  readings.serviceOpen = true;
  readings.recorder = WatchScenario::recording();
  Watch watch;
  EXPECT_TRUE(watch.update(readings).empty());

  readings.time = 1;
  readings.journalProblem = "The file could not be written.";
  readings.heat = Platform::ThermalState::serious;
  const std::vector<Alarm>& alarms = watch.update(readings);
  ASSERT_EQ(alarms.size(), 2u);
  EXPECT_EQ(alarms[0].id(), AlarmID::hot());
  EXPECT_EQ(alarms[1], Alarm(AlarmID::carryOn(), AlarmLevel::look,
                             "This service could not be noted for a crash, so if Tessary stops "
                             "now it cannot be carried on. (The file could not be written.)",
                             std::nullopt, std::nullopt));

  readings.time = 2;
  readings.journalProblem.reset();
  readings.heat = Platform::ThermalState::nominal;
  EXPECT_TRUE(watch.update(readings).empty());
}

}  // namespace
