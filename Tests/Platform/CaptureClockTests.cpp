#include "Platform/Audio/CaptureClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Platform::CaptureClock;

// Fragments of 480 frames at 48 kHz, 10 ms each, from frame 0 on.
struct Arrival {
  std::int64_t first;
  double arrived;
  double expected;
};

void follow(CaptureClock& clock, const std::vector<Arrival>& arrivals) {
  for (const Arrival& arrival : arrivals) {
    const double stamp = clock.stamp(arrival.first, arrival.arrived);
    EXPECT_NEAR(stamp, arrival.expected, 1e-9) << "frame " << arrival.first;
    EXPECT_LE(stamp, arrival.arrived + 1e-12);
  }
}

TEST(CaptureClock, KeepsTheEarliestLineThroughJitteredArrivals) {
  CaptureClock clock(48000);
  follow(clock, {
                    {0, 100.003, 100.003},
                    {480, 100.012, 100.012},      // sooner than the line: the line moves back
                    {960, 100.025, 100.02201},    // late by 3 ms: on the line, crept 10 µs
                    {1440, 100.0321, 100.03202},  // a little late
                    {1920, 100.042, 100.042},
                });
}

TEST(CaptureClock, SpreadsSoundHandedOverAtOnceAtTheRate) {
  CaptureClock clock(48000);
  // One second in four pieces, all handed over at once each second. Each piece of the first
  // second can only be placed at its arrival...
  follow(clock, {
                    {0, 9.75, 9.75},
                    {12000, 9.75, 9.75},
                    {24000, 9.75, 9.75},
                    {36000, 9.75, 9.75},
                });
  // ... which puts frame 0 at 9.0 s, so the pieces of every later second lie at the rate
  // (creeping 0.25 ms a second), the last one at its arrival.
  follow(clock, {
                    {48000, 10.75, 10.00025},
                    {60000, 10.75, 10.2505},
                    {72000, 10.75, 10.50075},
                    {84000, 10.75, 10.75},
                });
}

TEST(CaptureClock, FollowsADeviceThatRunsFastAndCreepsAfterOneThatRunsSlow) {
  // 48,048 frames a second (1000 ppm fast): each fragment arrives sooner than the line, which
  // moves back to it. 47,952 a second (slow): each arrives later, and the line creeps after it.
  CaptureClock fast(48000);
  double stamp = 0;
  for (std::int64_t second = 0; second <= 60; ++second) {
    stamp = fast.stamp(second * 48048, 1000.0 + static_cast<double>(second));
  }
  EXPECT_NEAR(stamp, 1060.0, 1e-9);
  CaptureClock slow(48000);
  for (std::int64_t second = 0; second <= 60; ++second) {
    stamp = slow.stamp(second * 47952, 1000.0 + static_cast<double>(second));
  }
  EXPECT_NEAR(stamp, 1060.0, 0.001);
  EXPECT_LE(stamp, 1060.0);
}

TEST(CaptureClock, MovesOnPastSoundTheServerDropped) {
  CaptureClock clock(48000);
  // 10 ms fragments on time, then 200 ms of sound lost: every later fragment arrives 0.2 s (and
  // a little more) after the line says.
  for (std::int64_t k = 0; k < 100; ++k) {
    EXPECT_NEAR(clock.stamp(k * 480, 50.0 + 0.01 * static_cast<double>(k)), 50.0 + 0.01 * k, 1e-9);
  }
  double stamp = 0;
  for (std::int64_t k = 100; k < 200; ++k) {
    const double arrived = 50.2 + 0.01 * static_cast<double>(k) + (k % 3 == 0 ? 0.004 : 0.0);
    stamp = clock.stamp(k * 480, arrived);
    EXPECT_LE(stamp, arrived + 1e-12);
  }
  // Half a second of late sound later the line has moved on by the gap.
  EXPECT_NEAR(stamp, 50.2 + 0.01 * 199, 1e-3);
  // A stall of the reader alone (sound late for less than half a second) moves nothing.
  CaptureClock steady(48000);
  for (std::int64_t k = 0; k < 100; ++k) {
    const double arrived = 7.0 + 0.01 * static_cast<double>(k) + (k >= 40 && k < 60 ? 0.15 : 0.0);
    stamp = steady.stamp(k * 480, arrived);
  }
  EXPECT_NEAR(stamp, 7.0 + 0.01 * 99, 1e-3);
}

}  // namespace
