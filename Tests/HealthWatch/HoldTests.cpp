#include <gtest/gtest.h>

#include <vector>

#include "HealthWatch/Detectors/Hold.h"

namespace {

using HealthWatch::Hold;

struct Step {
  bool condition;
  double now;
  bool isOn;
};

struct Timeline {
  double on;
  double off;
  std::vector<Step> steps;
};

TEST(Hold, TurnsOnAndOffOnlyAfterUnbrokenRunsOfItsWaits) {
  const std::vector<Timeline> timelines = {
      // On after 5 s present, off after 10 s absent, both inclusive.
      {5,
       10,
       {{true, 0, false},
        {true, 4.9, false},
        {true, 5, true},
        {false, 6, true},
        {false, 15.9, true},
        {false, 16, false}}},
      // One absent observation starts the present run over.
      {5,
       10,
       {{true, 0, false},
        {false, 3, false},
        {true, 4, false},
        {true, 8.9, false},
        {true, 9, true}}},
      // One present observation starts the absent run over.
      {5,
       10,
       {{true, 0, false},
        {true, 5, true},
        {false, 6, true},
        {true, 7, true},
        {false, 8, true},
        {false, 17.9, true},
        {false, 18, false}}},
      // With no wait to turn off, one absent observation turns it off at once.
      {20,
       0,
       {{true, 0, false},
        {true, 19.9, false},
        {true, 20, true},
        {false, 21, false},
        {true, 22, false}}},
      {2, 0, {{true, 10, false}, {true, 11, false}, {true, 12, true}}},
      // With no wait to turn on, one present observation turns it on at once.
      {0, 10, {{false, 0, false}, {true, 1, true}}},
  };
  for (const Timeline& timeline : timelines) {
    Hold hold(timeline.on, timeline.off);
    for (const Step& step : timeline.steps) {
      EXPECT_EQ(hold.update(step.condition, step.now), step.isOn)
          << "on " << timeline.on << " off " << timeline.off << " at " << step.now;
      EXPECT_EQ(hold.isOn(), step.isOn);
    }
  }
}

TEST(Hold, KeepsItsWaitsAndComparesOverItsRuns) {
  Hold hold(5, 10);
  EXPECT_EQ(hold.on(), 5);
  EXPECT_EQ(hold.off(), 10);
  EXPECT_FALSE(hold.isOn());
  EXPECT_EQ(hold, Hold(5, 10));
  hold.update(true, 1);
  EXPECT_NE(hold, Hold(5, 10)) << "a run has begun";
  Hold later(5, 10);
  later.update(true, 2);
  EXPECT_NE(hold, later) << "the run began at another time";
  later = Hold(5, 10);
  later.update(true, 1);
  EXPECT_EQ(hold, later);
  EXPECT_EQ(std::hash<Hold>{}(hold), std::hash<Hold>{}(later));
}

}  // namespace
