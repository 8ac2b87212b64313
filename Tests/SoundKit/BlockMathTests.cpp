/*
 * Checks the block maths of peak, sum of squares and finiteness with the odd sample moved through
 * short blocks, so that no lane or leftover sample of a split reduction goes unnoticed. Empty
 * blocks are covered too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "SoundKit/Chain/BlockMath.h"

namespace {

TEST(BlockMath, PeakAndSumOfSquaresSeeEverySample) {
  // Lengths around the reductions' partial results, with the largest sample at every place.
  for (std::size_t size = 1; size <= 19; ++size) {
    for (std::size_t at = 0; at < size; ++at) {
      std::vector<float> samples(size, 0.25f);
      // Negative, so the peak must compare magnitudes: a plain maximum would give 0.25.
      samples[at] = -0.75f;
      EXPECT_EQ(SoundKit::peakMagnitude(samples), 0.75f) << size << ", " << at;
      // The squares are 1/16 and 0.5625, exact in binary; at size 19 the sum is 18/16 + 0.5625 =
      // 1.6875.
      EXPECT_DOUBLE_EQ(SoundKit::sumOfSquares(samples), double(size - 1) / 16 + 0.5625)
          << size << ", " << at;
    }
  }
  EXPECT_EQ(SoundKit::peakMagnitude({}), 0);
  EXPECT_EQ(SoundKit::sumOfSquares({}), 0);
}

TEST(BlockMath, APeakPassesOverSamplesThatAreNotNumbers) {
  std::vector<float> samples(12, 0.5f);
  // One NaN comes first, where it could seed a running maximum, and one comes later.
  samples[0] = std::nanf("");
  samples[9] = std::nanf("");
  EXPECT_EQ(SoundKit::peakMagnitude(samples), 0.5f);
}

TEST(BlockMath, ASumIsFiniteUnlessANumberIsMissingAnywhere) {
  const float inf = std::numeric_limits<float>::infinity();
  for (const float odd : {std::nanf(""), inf, -inf}) {
    for (std::size_t at = 0; at < 19; ++at) {
      std::vector<float> samples(19, 0.5f);
      samples[at] = odd;
      EXPECT_FALSE(SoundKit::hasFiniteSum(samples)) << odd << " at " << at;
    }
  }
  // Infinities of both signs in different partial sums still make no finite sum.
  std::vector<float> both(16, 0.0f);
  // Added together, these give NaN, not zero.
  both[0] = inf;
  both[1] = -inf;
  EXPECT_FALSE(SoundKit::hasFiniteSum(both));
  EXPECT_TRUE(SoundKit::hasFiniteSum(std::vector<float>(960, -1.0f)));
  EXPECT_TRUE(SoundKit::hasFiniteSum({}));
}

}  // namespace
