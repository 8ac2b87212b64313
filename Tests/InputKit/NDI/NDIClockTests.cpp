#include "InputKit/Adapters/NDI/NDIClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using InputKit::NDIClock;

// A sender's time in its 100 ns units.
std::int64_t units(double seconds) { return std::llround(seconds * 10'000'000); }

TEST(NDIClock, WithoutATimestampAFrameBeganItsLengthBeforeItArrived) {
  NDIClock clock;
  EXPECT_DOUBLE_EQ(clock.stamp(std::nullopt, 50, 0), 50);
  EXPECT_DOUBLE_EQ(clock.stamp(std::nullopt, 50, 0.02), 49.98);
  EXPECT_FALSE(clock.used.has_value());
}

TEST(NDIClock, JitterAndOneLateFrameDoNotMoveTheStamps) {
  NDIClock clock;
  // Frames every 40 ms with a delay of 20 ms and up to 15 ms of jitter on top.
  const double jitter[] = {0, 0.015, 0.004, 0.011, 0, 0.009, 0.002, 0.013};
  for (int i = 0; i < 400; ++i) {
    const double sent = 10 + 0.04 * i;
    const double late = i == 200 ? 0.5 : jitter[i % 8];
    const double stamp = clock.stamp(units(sent), 1000 + sent + 0.02 + late, 0);
    ASSERT_NEAR(stamp, 1000 + sent + 0.02, 1e-6) << i;
  }
}

TEST(NDIClock, ALastingChangeOfDelayMovesAMillisecondASecondOfSenderTime) {
  NDIClock clock;
  double sent = 0;
  // 25 frames a second; 20 s at a delay of 20 ms, then a lasting delay of 70 ms.
  for (; sent < 20; sent += 0.04) (void)clock.stamp(units(sent), 500 + sent + 0.02, 0);
  const double stepAt = sent;
  double previous = clock.stamp(units(sent), 500 + sent + 0.07, 0) - sent;
  double reachedAt = -1;
  for (sent += 0.04; sent < stepAt + 80; sent += 0.04) {
    const double offset = clock.stamp(units(sent), 500 + sent + 0.07, 0) - sent;
    ASSERT_LE(offset - previous, 0.04 * NDIClock::slew + 1e-9) << sent;
    ASSERT_GE(offset, previous - 1e-9);
    if (reachedAt < 0 && offset >= 500.07 - 1e-9) reachedAt = sent - stepAt;
    previous = offset;
  }
  // The old smallest delay leaves the 512-frame window after about 20 s; from then on the
  // offset moves 1 ms per second, 50 ms in 50 s.
  EXPECT_NEAR(reachedAt, 512 * 0.04 + 50, 1.0);
  EXPECT_NEAR(previous, 500.07, 1e-9);
}

TEST(NDIClock, AShorterDelayIsFollowedAtTheSameRate) {
  NDIClock clock;
  EXPECT_NEAR(clock.stamp(units(1), 101.05, 0), 101.05, 1e-9);
  // 30 ms less delay two sender seconds later: the offset moves 2 ms.
  EXPECT_NEAR(clock.stamp(units(3), 103.02, 0), 103.048, 1e-9);
  // A sender time that goes back allows no step.
  EXPECT_NEAR(clock.stamp(units(2), 102.02, 0), 102.048, 1e-9);
  // 38 sender seconds later the 28 ms still to go are covered at once. Sound counts from its
  // first sample, its length before its arrival.
  EXPECT_NEAR(clock.stamp(units(40), 141.02, 0.5), 140.02, 1e-9);
}

}  // namespace
