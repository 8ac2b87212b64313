/*
 * Checks the two measures kept on rendering, with no renderer, clock or thread involved.
 * TimeWindow is given made-up tick times and its summary is read back; Shedding is stepped through
 * frame numbers by `run`, or has its fields set directly. Shedding carries its state from one step
 * to the next, so the order of the frames decides each expected load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "RenderKit/Rendering/Shedding.h"
#include "RenderKit/Rendering/TimeWindow.h"

namespace {

using Platform::ThermalState;
using RenderKit::RenderStats;
using RenderKit::Shedding;
using RenderKit::TimeWindow;

TEST(TimeWindow, TakesMedianNinetyNinthPercentileAndWorstOfTheSamplesHeld) {
  struct Case {
    int count;  // samples of 1, 2, ... count milliseconds, added in a shuffled order
    double median;
    double p99;
  };
  // The expected values fit rank count / 2 for the median and count * 99 / 100 for p99, counted
  // from zero and rounded down: 1800 samples give ranks 900 and 1782, so 901 and 1783.
  for (const Case c : {Case{1, 1, 1}, Case{2, 2, 2}, Case{3, 2, 3}, Case{100, 51, 100},
                       Case{101, 51, 100}, Case{1800, 901, 1783}}) {
    SCOPED_TRACE(c.count);
    std::vector<int> samples(static_cast<std::size_t>(c.count));
    std::iota(samples.begin(), samples.end(), 1);
    std::shuffle(samples.begin(), samples.end(), std::mt19937(7));
    TimeWindow window;
    // The processor times are a tenth of the wall times, so the two rings are kept apart.
    for (int ms : samples) window.add(ms / 1000.0, ms / 10000.0);
    const TimeWindow::Statistics times = window.times();
    EXPECT_EQ(window.count(), c.count);
    // Samples go in as seconds and come out as milliseconds, so the whole numbers of the case
    // compare directly.
    EXPECT_FLOAT_EQ(times.wall.median, c.median);
    EXPECT_FLOAT_EQ(times.wall.p99, c.p99);
    EXPECT_FLOAT_EQ(times.wall.worst, c.count);
    EXPECT_FLOAT_EQ(times.gpu.median, c.median / 10);
    EXPECT_FLOAT_EQ(times.gpu.worst, c.count / 10.0);
  }
}

TEST(TimeWindow, AnEmptyWindowGivesZeros) {
  const TimeWindow::Statistics times = TimeWindow().times();
  EXPECT_EQ(times.wall, RenderStats::Times{});
  EXPECT_EQ(times.gpu, RenderStats::Times{});
}

TEST(TimeWindow, KeepsTheLatestSamplesOnceTheRingIsFull) {
  TimeWindow window;
  window.add(0.5, 0.25);  // the first tick, far slower than every later one
  // Exactly `capacity` further samples push out the first; were it still held, the worst would
  // read 500 and not 10.
  for (int k = 0; k < TimeWindow::capacity; ++k) window.add(0.010, 0.002);
  EXPECT_EQ(window.count(), TimeWindow::capacity);
  EXPECT_FLOAT_EQ(window.times().wall.worst, 10);
  EXPECT_FLOAT_EQ(window.times().gpu.worst, 2);
}

// Steps frames `from` ... `to` (inclusive), late exactly at the listed frames.
void run(Shedding& shedding, std::int64_t from, std::int64_t to,
         const std::set<std::int64_t>& late = {}) {
  for (std::int64_t frame = from; frame <= to; ++frame) {
    shedding.step(frame, late.contains(frame));
  }
}

TEST(Shedding, LateFramesCloseTogetherRaiseTheLoadAndSpreadOnesHoldIt) {
  struct Case {
    std::set<std::int64_t> late;
    int load;
  };
  // A gap of 60 frames still raises the load and 61 does not. A third close late frame leaves it
  // at 2.
  for (const Case& c :
       {Case{{100}, 1}, Case{{100, 150}, 2}, Case{{100, 160}, 2}, Case{{100, 161}, 1},
        Case{{100, 150, 200}, 2}, Case{{100, 250, 400, 550}, 1}}) {
    SCOPED_TRACE(testing::PrintToString(c.late));
    Shedding shedding;
    // The set is sorted, so the run ends on the last late frame and no calm frames follow it.
    run(shedding, 0, *c.late.rbegin(), c.late);
    EXPECT_EQ(shedding.load, c.load);
    EXPECT_EQ(shedding.lastLate, *c.late.rbegin());
  }
}

TEST(Shedding, EachLevelDownTakesThreeHundredFramesOnTime) {
  Shedding shedding;
  run(shedding, 960, 1000, {960, 1000});
  ASSERT_EQ(shedding.load, 2);
  run(shedding, 1001, 1299);
  EXPECT_EQ(shedding.load, 2);
  run(shedding, 1300, 1300);
  EXPECT_EQ(shedding.load, 1);
  // Stepping down moves `lastLate` to 1300, so the next level needs its own 300 frames, up to
  // 1600.
  EXPECT_EQ(shedding.lastLate, 1300);
  run(shedding, 1301, 1599);
  EXPECT_EQ(shedding.load, 1);
  run(shedding, 1600, 1600);
  EXPECT_EQ(shedding.load, 0);
  EXPECT_EQ(shedding.lastLate, std::nullopt);
  // A late frame after the calm counts as the first of a new spell.
  run(shedding, 1601, 1650, {1650});
  EXPECT_EQ(shedding.load, 1);
}

TEST(Shedding, TheHeatSetsAFloorThatFollowsItAtOnce) {
  struct Case {
    ThermalState heat;
    int load;
    int level;
  };
  // The level is the larger of load and floor: serious lifts 0 to 1 but leaves 2 alone.
  for (const Case c : {Case{ThermalState::nominal, 0, 0}, Case{ThermalState::fair, 1, 1},
                       Case{ThermalState::serious, 0, 1}, Case{ThermalState::serious, 2, 2},
                       Case{ThermalState::critical, 0, 2}, Case{ThermalState::critical, 1, 2}}) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.heat) << ", load " << c.load);
    Shedding shedding;
    shedding.load = c.load;
    shedding.heat = c.heat;
    EXPECT_EQ(shedding.level(), c.level);
    // No frame is stepped in between: cooling alone brings the level back to the load, which the
    // heat never altered.
    shedding.heat = ThermalState::nominal;
    EXPECT_EQ(shedding.level(), c.load);
  }
}

}  // namespace
