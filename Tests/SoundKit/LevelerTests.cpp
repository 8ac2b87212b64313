#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "SoundKit/Chain/Leveler.h"

namespace {

using SoundKit::Leveler;

// Stereo frames of a 1 kHz sine of the given peak, continuing from frame `first`.
std::vector<float> sine(double peak, int frames, int first = 0) {
  std::vector<float> samples;
  for (int i = first; i < first + frames; ++i) {
    const auto s = static_cast<float>(peak * std::sin(2 * std::numbers::pi * 1000 * i / 48000));
    samples.push_back(s);
    samples.push_back(s);
  }
  return samples;
}

float peakOf(const std::vector<float>& samples) {
  float peak = 0;
  for (const float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

// Runs a leveler over `seconds` of a tone in blocks of 480 frames; gives the last block.
std::vector<float> level(Leveler& leveler, double peak, double seconds, int& frame) {
  std::vector<float> block;
  for (int n = 0; n < seconds * 100; ++n) {
    block = sine(peak, 480, frame);
    leveler.process(block.data(), 480);
    frame += 480;
  }
  return block;
}

TEST(Leveler, ReducesByTwoThirdsOfTheExcessAboveTheKnee) {
  struct Case {
    double levelDB;
    double reductionDB;
  };
  // Nothing below the knee (-27 dBFS), the soft knee up to -21 dBFS, then 3:1 above it.
  for (const Case& c : {Case{-60, 0}, Case{-27.001, 0}, Case{-27, 0}, Case{-24, -0.5},
                        Case{-21, -2}, Case{-12, -8}, Case{-3, -14}, Case{0, -16}}) {
    EXPECT_NEAR(Leveler::targetReduction(c.levelDB), c.reductionDB, 1e-9) << c.levelDB;
  }
}

TEST(Leveler, BringsAFullScaleSineDownByTenDecibels) {
  Leveler leveler;
  int frame = 0;
  const auto block = level(leveler, 1.0, 1.0, frame);
  EXPECT_NEAR(leveler.reductionDB, -14, 0.05);
  EXPECT_NEAR(20 * std::log10(peakOf(block)), -10, 0.05);
}

TEST(Leveler, OnlyAddsItsMakeUpGainToAQuietTone) {
  Leveler leveler;
  int frame = 0;
  const double peak = std::pow(10, -30.0 / 20);
  const auto block = level(leveler, peak, 1.0, frame);
  EXPECT_EQ(leveler.reductionDB, 0);
  EXPECT_NEAR(peakOf(block) / peak, std::pow(10, 4.0 / 20), 1e-3);
}

TEST(Leveler, HoldsAReductionFor100MillisecondsThenReleasesIt) {
  Leveler leveler;
  int frame = 0;
  level(leveler, 1.0, 1.0, frame);
  // End the loud tone on a frame that asked for more reduction.
  do {
    auto loud = sine(1.0, 1, frame++);
    leveler.process(loud.data(), 1);
  } while (leveler.holdLeft != Leveler::holdFrames);
  const double held = leveler.reductionDB;
  EXPECT_NEAR(held, -14, 0.05);
  // A tone below the knee wants none: the reduction stays for 4800 frames, then releases with a
  // 150 ms time constant.
  std::vector<float> quiet = sine(std::pow(10, -30.0 / 20), 48000, frame);
  std::vector<double> reduction;
  for (int i = 0; i < 48000; ++i) {
    leveler.process(quiet.data() + 2 * i, 1);
    reduction.push_back(leveler.reductionDB);
  }
  EXPECT_EQ(reduction[4799], held);
  EXPECT_GT(reduction[4800], held);
  EXPECT_NEAR(reduction[4799 + 7200], held * std::exp(-1.0), 0.01);
  EXPECT_NEAR(reduction.back(), held * std::exp(-(48000 - 1 - 4799) / 7200.0), 0.005);
}

TEST(Leveler, FreezesItsReductionBelowMinus45Decibels) {
  Leveler leveler;
  int frame = 0;
  level(leveler, 1.0, 0.5, frame);
  // The level falls to -60 dBFS well within the hold, so the reduction never moves again.
  const double frozen = leveler.reductionDB;
  const auto block = level(leveler, std::pow(10, -60.0 / 20), 3.0, frame);
  EXPECT_EQ(leveler.reductionDB, frozen);
  EXPECT_NEAR(20 * std::log10(peakOf(block)), -60 + frozen + 4, 0.01);
}

}  // namespace
