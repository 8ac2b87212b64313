#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HealthWatch/Watch/HealthWatch.h"

// A watch fed a sequence of readings, each a change to the one before at a given time, with the
// alarms expected after each update.
namespace WatchScenario {

using HealthWatch::Alarm;
using HealthWatch::Readings;

struct Step {
  double time;
  std::function<void(Readings&, HealthWatch::HealthWatch&)> change;
  std::vector<Alarm> alarms;
};

inline void unchanged(Readings&, HealthWatch::HealthWatch&) {}

inline void run(const std::string& name, Readings readings, const std::vector<Step>& steps) {
  HealthWatch::HealthWatch watch;
  for (const Step& step : steps) {
    step.change(readings, watch);
    readings.time = step.time;
    const std::vector<Alarm>& alarms = watch.update(readings);
    EXPECT_EQ(alarms, step.alarms) << name << " at " << step.time;
    EXPECT_EQ(watch.alarms(), step.alarms) << name << " at " << step.time;
  }
}

inline std::optional<OutputKit::Recorder::Status> recording() {
  OutputKit::Recorder::Status status;
  status.phase = OutputKit::Recorder::Phase::recording;
  return status;
}

}  // namespace WatchScenario
