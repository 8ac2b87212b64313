/*
 * Pins down the numbers that level following rests on: the one-pole coefficients of the leveler
 * and the gate, the conversion of decibels to factors, and the mean square a LevelDetector builds
 * up frame by frame. The coefficients are compared exactly with literals, the running detector
 * with the closed form of its exponential approach.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SoundKit/Chain/Decibels.h"
#include "SoundKit/Chain/LevelDetector.h"
#include "SoundKit/Chain/Leveler.h"
#include "SoundKit/Chain/NoiseGate.h"

namespace {

using SoundKit::LevelDetector;

TEST(LevelDetector, UsesOnePoleCoefficientsOfTheirTimeConstants) {
  struct Case {
    const char* name;
    float coefficient;
    double seconds;
    float value;
  };
  // Each value is exp(-1 / (seconds * 48000)) as a float: 10 ms is 480 frames, and exp(-1/480) is
  // 0.99791884.
  const Case cases[] = {
      {"leveler window", SoundKit::Leveler::windowCoefficient, 0.010, 0.99791884f},
      {"leveler attack", SoundKit::Leveler::attackCoefficient, 0.010, 0.99791884f},
      {"leveler release", SoundKit::Leveler::releaseCoefficient, 0.150, 0.99986112f},
      {"gate window", SoundKit::NoiseGate::windowCoefficient, 0.005, 0.99584198f},
      {"gate attack", SoundKit::NoiseGate::attackCoefficient, 0.005, 0.99584198f},
      {"gate release", SoundKit::NoiseGate::releaseCoefficient, 0.250, 0.99991667f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.coefficient, c.value) << c.name;
    EXPECT_EQ(SoundKit::Decibels::onePoleCoefficient(c.seconds), c.value) << c.name;
  }
}

TEST(LevelDetector, TurnsDecibelsIntoFactors) {
  EXPECT_NEAR(SoundKit::Decibels::factor(20), 10, 1e-6);
  EXPECT_NEAR(SoundKit::Decibels::factor(-6.0206), 0.5, 1e-5);
  EXPECT_EQ(SoundKit::Decibels::factor(0), 1);
  // One object is asked for three different gains in turn, so an answer kept from an earlier call
  // would show.
  SoundKit::Decibels::Factor factor;
  EXPECT_EQ(factor.of(0), 1);
  EXPECT_EQ(factor.of(-18), SoundKit::Decibels::factor(-18));
  EXPECT_EQ(factor.of(4), SoundKit::Decibels::factor(4));
}

TEST(LevelDetector, FollowsTheLouderChannelsPower) {
  LevelDetector detector;
  EXPECT_EQ(detector.levelDB(), -120);  // nothing heard reads as -120 dB
  // One window's worth of frames brings a steady power most of the way.
  for (int i = 0; i < 480; ++i) detector.update(0.1f, -0.5f, SoundKit::Leveler::windowCoefficient);
  // The louder channel's power is 0.5 squared, 0.25; after 480 frames 1 - 1/e of it is reached,
  // about 0.158.
  EXPECT_NEAR(detector.meanSquare, 0.25 * (1 - std::exp(-1.0)), 1e-4);
  // The channels change places, so the louder one is now the left. 48000 frames are 100 time
  // constants, which leaves nothing measurable of the start.
  for (int i = 0; i < 48000; ++i)
    detector.update(-0.5f, 0.1f, SoundKit::Leveler::windowCoefficient);
  EXPECT_NEAR(detector.levelDB(), 20 * std::log10(0.5), 1e-6);
  // A power goes by tens of decibels, not twenties: 10^(-50/10) is 1e-5.
  EXPECT_NEAR(LevelDetector::power(-50), 1e-5, 1e-20);
}

}  // namespace
