/*
 * Writes numbered blocks into a tap and checks which ones come back and in what order. Block n
 * carries n in its samples and in its time, so the reading helper can verify a block's content and
 * then reduce it to its number. The tests compare plain lists of those numbers.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "SoundKit/Chain/SourceTap.h"

namespace {

using Platform::MediaTime;
using SoundKit::SourceTap;

void writeBlock(SourceTap& tap, int n) {
  std::array<float, 960> samples;
  samples.fill(static_cast<float>(n));
  // A last sample of opposite sign reveals a block that was shifted or joined to its neighbour.
  samples[959] = -static_cast<float>(n);
  tap.write(samples, MediaTime::make(n, 100));
}

std::vector<int> take(SourceTap& tap) {
  std::vector<int> numbers;
  tap.take([&](std::vector<float> samples, double seconds) {
    const int n = static_cast<int>(samples[0]);
    EXPECT_EQ(samples.size(), 960u);
    EXPECT_EQ(samples[958], static_cast<float>(n));
    EXPECT_EQ(samples[959], -static_cast<float>(n));
    EXPECT_DOUBLE_EQ(seconds, n / 100.0);
    numbers.push_back(n);
  });
  return numbers;
}

TEST(SourceTap, HandsOutTheBlocksWrittenSinceTheLastTakeOldestFirst) {
  SourceTap tap;
  EXPECT_TRUE(take(tap).empty());
  for (int n = 0; n < 3; ++n) writeBlock(tap, n);
  EXPECT_EQ(take(tap), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(take(tap).empty());
  for (int n = 3; n < 5; ++n) writeBlock(tap, n);
  EXPECT_EQ(take(tap), (std::vector<int>{3, 4}));
}

TEST(SourceTap, KeepsAtMost399BlocksForASlowReader) {
  SourceTap tap;
  for (int n = 0; n < 1000; ++n) writeBlock(tap, n);
  const auto first = take(tap);
  ASSERT_EQ(first.size(), 399u);
  // Of blocks 0 to 999 the newest 399 remain, and 1000 - 399 = 601 is the oldest of them.
  EXPECT_EQ(first.front(), 601);
  EXPECT_EQ(first.back(), 999);
  EXPECT_TRUE(take(tap).empty());
  writeBlock(tap, 1000);
  EXPECT_EQ(take(tap), std::vector<int>{1000});
}

}  // namespace
