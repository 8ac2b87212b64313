#include "Platform/Audio/HeardClock.h"

#include <gtest/gtest.h>

namespace {

using Platform::HeardClock;

// Writes of 360 frames at 48 kHz, 7.5 ms each, from 100 s on.
constexpr double write = 0.0075;

TEST(HeardClock, EstimatesAFewMillisecondsOffLeaveTheFramesRunningOn) {
  HeardClock clock(48000);
  const double noise[] = {0, 0.004, -0.003, 0.0045, -0.004, 0.003, -0.0035, 0.004};
  for (int i = 0; i < 8; ++i) {
    const double at = clock.heard(100 + write * i + noise[i], 360, 0);
    // A listener that skips frames when a write is heard more than 2 ms late never does here.
    EXPECT_NEAR(at, 100 + write * i, 0.0003) << "write " << i;
  }
}

TEST(HeardClock, AStopOrALostStretchIsTakenAsItIs) {
  for (const double jump : {0.2, -0.08}) {
    HeardClock clock(48000);
    clock.heard(100, 360, 0);
    clock.heard(100 + write, 360, 0);
    EXPECT_DOUBLE_EQ(clock.heard(100 + 2 * write + jump, 360, 0), 100 + 2 * write + jump) << jump;
    EXPECT_NEAR(clock.heard(100 + 3 * write + jump, 360, 0), 100 + 3 * write + jump, 1e-9) << jump;
  }
}

TEST(HeardClock, NothingIsHeardBeforeItIsWritten) {
  HeardClock clock(48000);
  clock.heard(100, 360, 99.99);
  // The next frames are written only after the ones before them ran out, 2.5 ms late: they
  // play at once, not in the past.
  EXPECT_DOUBLE_EQ(clock.heard(100.01, 360, 100.01), 100.01);
}

TEST(HeardClock, FollowsADeviceThatRunsALittleSlowAndStartsAfreshWhenRestarted) {
  HeardClock clock(48000);
  // The device plays 0.1 % slower than its rate: every estimate falls a little further behind.
  double at = 0;
  for (int i = 0; i < 2000; ++i) at = clock.heard(100 + write * 1.001 * i, 360, 0);
  EXPECT_NEAR(at, 100 + write * 1.001 * 1999, 0.0005);
  clock.restart();
  EXPECT_DOUBLE_EQ(clock.heard(500.01, 360, 0), 500.01);
}

}  // namespace
