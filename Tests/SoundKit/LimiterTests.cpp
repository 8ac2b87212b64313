#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SoundKit/Chain/Limiter.h"

namespace {

using SoundKit::Limiter;

float peakOf(const std::vector<float>& samples) {
  float peak = 0;
  for (const float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST(Limiter, LeavesABlockUnderTheCeilingUntouched) {
  Limiter limiter;
  std::vector<float> block(960, -0.5f);
  block[17] = Limiter::ceiling;
  const std::vector<float> original = block;
  limiter.process(block.data(), 480, peakOf(block));
  EXPECT_EQ(block, original);
  EXPECT_EQ(limiter.gain, 1);
}

TEST(Limiter, CatchesAPeakAtOnceAndCreepsBackToUnity) {
  Limiter limiter;
  std::vector<float> block(960, 0.1f);
  block[0] = 1.0f;
  limiter.process(block.data(), 480, 1.0f);
  EXPECT_FLOAT_EQ(block[0], 0.841f);
  EXPECT_FLOAT_EQ(block[1], 0.1f * 0.841f);
  // Then back toward 1 by about 1/14400 of the distance a frame, and a little more.
  const double first = 0.841 + (1 - 0.841) * 6.944444e-5 + 1e-6;
  EXPECT_NEAR(block[2], 0.1 * first, 1e-7);
  double previous = first;
  std::vector<double> gains;
  for (int n = 1; n < 200; ++n) {
    std::vector<float> quiet(960, 0.1f);
    limiter.process(quiet.data(), 480, 0.1f);
    ASSERT_GE(limiter.gain, previous);
    previous = limiter.gain;
    gains.push_back(limiter.gain);
  }
  // After 0.3 s about 1/e of the way is left, a little less for the extra step.
  EXPECT_GT(gains[28], 1 - 0.159 * std::exp(-1.0));
  EXPECT_LT(gains[28], 0.96);
  EXPECT_EQ(limiter.gain, 1);
  // At unity again it skips untouched blocks.
  std::vector<float> quiet(960, 0.1f);
  limiter.process(quiet.data(), 480, 0.1f);
  EXPECT_EQ(quiet, std::vector<float>(960, 0.1f));
}

TEST(Limiter, NeverLetsTheProgramPastTheCeiling) {
  Limiter limiter;
  for (int n = 0; n < 50; ++n) {
    std::vector<float> block;
    for (int j = 0; j < 960; ++j) block.push_back(static_cast<float>(3 * std::sin(j * 0.05 + n)));
    limiter.process(block.data(), 480, peakOf(block));
    ASSERT_LE(peakOf(block), Limiter::ceiling * (1 + 1e-6f)) << n;
  }
}

}  // namespace
