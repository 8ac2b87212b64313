/*
 * Checks the filter table that reads input frames at fractional positions, and the servo that
 * turns a clock error into a small rate correction. The table is checked from its size, through
 * the sum and symmetry of its rows, to whole and fractional reads that use those rows. The servo
 * tests step one object several times, because its integral carries over and the order of the
 * errors matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "SoundKit/Chain/ClockServo.h"
#include "SoundKit/Chain/Resampler.h"

namespace {

using SoundKit::ClockServo;
using SoundKit::Resampler;

TEST(Resampler, ReachesFurtherTheLowerTheOutputRate) {
  struct Case {
    double from;
    double to;
    double cutoff;
    int reach;
  };
  // The cutoff is to / from, but at most 1, and the reach is 16 / cutoff rounded up: 44100 / 48000
  // = 0.91875, and 16 / 0.91875 = 17.4 gives 18.
  for (const Case& c :
       {Case{44100, 48000, 1, 16}, Case{96000, 48000, 0.5, 32}, Case{48000, 44100, 0.91875, 18},
        Case{48000, 48000, 1, 16}, Case{8000, 48000, 1, 16}, Case{192000, 48000, 0.25, 64}}) {
    const Resampler resampler(c.from, c.to);
    EXPECT_DOUBLE_EQ(resampler.cutoff(), c.cutoff) << c.from << " to " << c.to;
    EXPECT_EQ(resampler.reach(), c.reach) << c.from << " to " << c.to;
    EXPECT_EQ(resampler.taps(), 2 * c.reach) << c.from << " to " << c.to;
  }
}

TEST(Resampler, EveryPhaseHasUnitGainAtZeroFrequency) {
  for (const auto& [from, to] :
       {std::pair{44100.0, 48000.0}, std::pair{96000.0, 48000.0}, std::pair{48000.0, 44100.0}}) {
    const Resampler resampler(from, to);
    // The bound is inclusive: there is one row more than there are phases, so a position past the
    // last phase still has a row on either side.
    for (int r = 0; r <= Resampler::phases; ++r) {
      double sum = 0;
      for (int k = 0; k < resampler.taps(); ++k) sum += resampler.row(r)[k];
      EXPECT_NEAR(sum, 1, 1e-6) << from << " to " << to << ", row " << r;
    }
  }
}

TEST(Resampler, IsASymmetricWindowedSincThatPassesWholeFramesUnchanged) {
  const Resampler resampler(48000, 48000);
  const int taps = resampler.taps();
  for (int k = 0; k < taps; ++k) {
    EXPECT_EQ(resampler.row(0)[k], k == 15 ? 1.0f : 0.0f) << k;
    // The last row is the first moved by one whole frame.
    EXPECT_EQ(resampler.row(256)[k], k == 16 ? 1.0f : 0.0f) << k;
    // Phases r/256 and (256 - r)/256 mirror each other about the middle of the window.
    EXPECT_NEAR(resampler.row(64)[k], resampler.row(192)[taps - 1 - k], 1e-7) << k;
  }
  // Row 128 lies halfway between two frames, so both neighbours weigh the same, a little under
  // sinc(0.5) = 0.637 because of the window.
  EXPECT_GT(resampler.row(128)[15], 0.6f);
  EXPECT_EQ(resampler.row(128)[15], resampler.row(128)[16]);

  std::vector<float> left(64);
  std::vector<float> right(64);
  for (std::size_t i = 0; i < left.size(); ++i) {
    left[i] = std::sin(static_cast<float>(i) * 0.7f);
    right[i] = static_cast<float>(i) * 0.01f - 0.3f;
  }
  const float* channels[] = {left.data(), right.data()};
  float out[2 * 33];
  // Position x uses frames x - 15 to x + 16, so positions 15 to 47 need exactly the 64 frames
  // there are.
  resampler.interpolate(channels, 15, 1, 33, out);
  for (int x = 15; x < 48; ++x) {
    EXPECT_EQ(out[2 * (x - 15)], left[static_cast<std::size_t>(x)]);
    EXPECT_EQ(out[2 * (x - 15) + 1], right[static_cast<std::size_t>(x)]);
  }
}

TEST(Resampler, InterpolatesBetweenPhasesWithinTheBand) {
  // A 1 kHz tone at 44.1 kHz, read at fractional positions with every phase and in between.
  const Resampler resampler(44100, 48000);
  std::vector<float> tone(200);
  const double w = 2 * std::numbers::pi * 1000 / 44100;
  for (std::size_t i = 0; i < tone.size(); ++i)
    tone[i] = static_cast<float>(std::sin(w * static_cast<double>(i)));
  const float* channels[] = {tone.data()};
  double worst = 0;
  const int count = 3234;  // positions 40 to 160 in steps of 0.0371
  std::vector<float> out(2 * count);
  resampler.interpolate(std::span(channels, 1), 40, 0.0371, count, out.data());
  for (int j = 0; j < count; ++j) {
    const double x = 40 + 0.0371 * j;
    worst = std::max(worst, std::abs(out[2 * static_cast<std::size_t>(j)] - std::sin(w * x)));
    // One channel is written to both sides.
    ASSERT_EQ(out[2 * static_cast<std::size_t>(j) + 1], out[2 * static_cast<std::size_t>(j)]);
  }
  EXPECT_LT(worst, 2e-4);
}

TEST(ClockServo, CorrectsInProportionAndIntegratesTheRest) {
  ClockServo servo;
  // The integral takes in the error before it is added to the output. The opposite error then
  // brings it back to 0, which leaves only -0.001 * 0.4.
  EXPECT_DOUBLE_EQ(servo.step(0.001), 0.001 * 0.4 + 0.001 * 0.0004);
  EXPECT_DOUBLE_EQ(servo.integral, 0.001 * 0.0004);
  EXPECT_DOUBLE_EQ(servo.step(-0.001), -0.0004);
  EXPECT_NEAR(servo.integral, 0, 1e-18);
}

TEST(ClockServo, NeverCorrectsByMoreThanHalfAPercent) {
  ClockServo servo;
  for (const double error : {1.0, 100.0, 1e9}) {
    EXPECT_DOUBLE_EQ(servo.step(error), 0.005);
    EXPECT_LE(servo.integral, 0.005);
  }
  EXPECT_DOUBLE_EQ(servo.integral, 0.005);
  // One step is enough to swing the integral over: 0.005 - 50 * 0.0004 = -0.015, held at -0.005.
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(servo.step(-50), -0.005);
  EXPECT_DOUBLE_EQ(servo.integral, -0.005);
  // The integral is held at its limit, so a small error of the other sign acts at once.
  EXPECT_NEAR(servo.step(0.01), 0.004 - 0.005 + 0.000004, 1e-12);
}

}  // namespace
