/*
 * Checks times held as a whole number of ticks over a timescale. Comparison has to be exact across
 * timescales, while advancing and converting round to whole ticks, each in its own way. An invalid
 * time equals itself, sorts after the valid ones and gives NaN as seconds. A last test checks that
 * the host clock gives times of this kind.
 */
#include "Platform/Time/MediaTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/Time/HostClock.h"

namespace {

using Platform::MediaTime;

TEST(MediaTime, EqualsAndHashesAlikeAcrossTimescales) {
  const MediaTime half = MediaTime::make(1, 2);
  const MediaTime twoQuarters = MediaTime::make(2, 4);
  EXPECT_EQ(half, twoQuarters);
  EXPECT_EQ(std::hash<MediaTime>{}(half), std::hash<MediaTime>{}(twoQuarters));
  EXPECT_EQ(MediaTime::make(-3, 6), MediaTime::make(-1, 2));
  EXPECT_EQ(std::hash<MediaTime>{}(MediaTime::make(-3, 6)),
            std::hash<MediaTime>{}(MediaTime::make(-1, 2)));
  EXPECT_EQ(MediaTime::make(0, 1), MediaTime::make(0, 1'000'000'000));
  // Cross-multiplied, 1 * 1,000,000,000 stands against 333,333,333 * 3 = 999,999,999, so the two
  // differ by a single unit that an approximate comparison could miss.
  EXPECT_NE(MediaTime::make(1, 3), MediaTime::make(333'333'333, 1'000'000'000));
}

TEST(MediaTime, OrdersExactlyAndPutsInvalidTimesLast) {
  EXPECT_LT(MediaTime::make(333'333'333, 1'000'000'000), MediaTime::make(1, 3));
  EXPECT_GT(MediaTime::make(1, 3), MediaTime::make(333'333'333, 1'000'000'000));
  // Large values at large timescales must not overflow the cross-multiplication.
  const auto big = std::numeric_limits<std::int64_t>::max();
  // The product of either value with 1,000,000,000 is near 9.2e27, while a signed 64-bit number
  // ends near 9.2e18.
  EXPECT_LT(MediaTime::make(big - 1, 1'000'000'000), MediaTime::make(big, 1'000'000'000));
  EXPECT_EQ(MediaTime::invalid(), MediaTime::invalid());
  EXPECT_LT(MediaTime::make(big, 1), MediaTime::invalid());
}

TEST(MediaTime, SecondsSinceAnotherTime) {
  const MediaTime later = MediaTime::make(3'000'000'000, 1'000'000'000);
  const MediaTime earlier = MediaTime::make(1, 1);
  EXPECT_DOUBLE_EQ(later.seconds(earlier), 2.0);
  EXPECT_DOUBLE_EQ(earlier.seconds(later), -2.0);
  EXPECT_DOUBLE_EQ(MediaTime::make(1, 3).seconds(MediaTime::make(1, 6)), 1.0 / 6.0);
  EXPECT_TRUE(std::isnan(later.seconds(MediaTime::invalid())));
  EXPECT_TRUE(std::isnan(MediaTime::invalid().seconds()));
}

TEST(MediaTime, AdvancesByRoundedTicks) {
  struct Case {
    MediaTime start;
    double seconds;
    std::int64_t expectedValue;
  };
  const Case cases[] = {
      {MediaTime::make(0, 3), 0.5, 2},    // 1.5 ticks, halves away from zero
      {MediaTime::make(0, 3), -0.5, -2},  // -1.5 ticks
      {MediaTime::make(10, 1'000'000'000), 1e-9, 11},
      {MediaTime::make(7, 30), 0.0, 7},
  };
  for (const Case& c : cases) {
    const MediaTime advanced = c.start.advanced(c.seconds);
    EXPECT_EQ(advanced.value, c.expectedValue) << c.seconds;
    EXPECT_EQ(advanced.timescale, c.start.timescale);
    EXPECT_TRUE(advanced.valid);
  }
}

TEST(MediaTimeDeathTest, AdvanceStopsOnNonFiniteOrOverflowingSeconds) {
  // One below the largest value, so 2 more ticks would lead to the largest plus 1.
  const MediaTime start = MediaTime::make(std::numeric_limits<std::int64_t>::max() - 1, 1);
  EXPECT_DEATH((void)start.advanced(2.0), "overflows");
  EXPECT_DEATH((void)MediaTime::make(0, 1).advanced(std::nan("")), "finite");
  // 1e300 is itself finite but far beyond what 64-bit ticks can hold, so the range has to be
  // checked before the conversion to an integer.
  EXPECT_DEATH((void)MediaTime::make(0, 1).advanced(1e300), "finite");
}

TEST(MediaTime, ConvertsRoundingTowardNegativeInfinity) {
  EXPECT_EQ(MediaTime::make(5, 3).convertedRoundingDown(2).value, 3);    // 3.33 → 3
  EXPECT_EQ(MediaTime::make(-5, 3).convertedRoundingDown(2).value, -4);  // -3.33 → -4
  // -4/2 is exactly -2 and must not be pulled down to -3; rounding down changes only inexact
  // results.
  EXPECT_EQ(MediaTime::make(-4, 2).convertedRoundingDown(1).value, -2);
  EXPECT_EQ(MediaTime::make(1, 1).convertedRoundingDown(1'000'000'000).value, 1'000'000'000);
}

TEST(HostClock, RisesInNanoseconds) {
  const MediaTime first = Platform::HostClock::now();
  const MediaTime second = Platform::HostClock::now();
  EXPECT_EQ(first.timescale, 1'000'000'000);
  EXPECT_TRUE(first.valid);
  // Two readings may fall on the same nanosecond, so equal times pass.
  EXPECT_LE(first, second);
}

}  // namespace
