#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SoundKit/Chain/NoiseGate.h"

namespace {

using SoundKit::NoiseGate;

// A steady signal whose level is exactly `levelDB`: both channels at a constant amplitude.
float amplitude(double levelDB) { return static_cast<float>(std::pow(10, levelDB / 20)); }

// Feeds frames one at a time and gives the gate's gain after each.
std::vector<double> gains(NoiseGate& gate, double levelDB, int frames) {
  std::vector<double> result;
  const float a = amplitude(levelDB);
  for (int i = 0; i < frames; ++i) {
    float frame[2] = {a, -a};
    gate.process(frame, 1);
    result.push_back(gate.gainDB);
  }
  return result;
}

TEST(NoiseGate, StartsClosedLoweringBy18Decibels) {
  NoiseGate gate;
  std::vector<float> block(960, 0.01f);  // -40 dBFS: opens it once the detector rises
  gate.process(block.data(), 1);
  EXPECT_FALSE(gate.isOpen);
  EXPECT_NEAR(block[0], 0.01f * std::pow(10, -18.0 / 20), 1e-9);
  gate.process(block.data() + 2, 40);
  EXPECT_TRUE(gate.isOpen);
}

TEST(NoiseGate, OpensAtMinus50AndStaysOpenDownToMinus54) {
  struct Case {
    double levelDB;
    bool wasOpen;
    bool opens;
  };
  for (const Case& c :
       {Case{-49.99, false, true}, Case{-52, false, false}, Case{-52, true, true},
        Case{-53.9, true, true}, Case{-54.1, true, false}, Case{-60, false, false}}) {
    NoiseGate gate;
    if (c.wasOpen) gains(gate, -30, 4800);
    // Long enough for the detector to settle and for any hold to run out.
    const auto g = gains(gate, c.levelDB, 48000 * 4);
    EXPECT_EQ(gate.isOpen, c.opens) << c.levelDB << (c.wasOpen ? " after open" : "");
    EXPECT_EQ(g.back(), c.opens ? 0 : NoiseGate::floorDB) << c.levelDB;
  }
}

TEST(NoiseGate, OpensIn5MillisecondsAndSnapsToFullGain) {
  NoiseGate gate;
  const auto g = gains(gate, -20, 4800);
  // The detector takes a few frames to reach -50 dB before the attack begins.
  const auto opened = static_cast<std::size_t>(
      std::find_if(g.begin(), g.end(), [](double d) { return d > -18; }) - g.begin());
  EXPECT_LT(opened, 10u);
  EXPECT_NEAR(g[opened + 239], -18 * std::exp(-1.0), 0.05);
  EXPECT_EQ(g.back(), 0);
}

TEST(NoiseGate, HoldsFor150MillisecondsThenReleasesOver250) {
  NoiseGate gate;
  gains(gate, -40, 4800);
  ASSERT_EQ(gate.gainDB, 0);
  // Where the falling level leaves the open range, the hold of 7200 frames begins.
  SoundKit::LevelDetector detector = gate.detector;
  int below = 0;
  for (const float a = amplitude(-60); detector.levelDB() >= -54; ++below) {
    detector.update(a, -a, NoiseGate::windowCoefficient);
  }
  const auto g = gains(gate, -60, 48000 * 3);
  const auto closes = static_cast<std::size_t>(below - 1 + NoiseGate::holdFrames);
  EXPECT_EQ(g[closes - 1], 0);
  EXPECT_LT(g[closes], 0);
  EXPECT_NEAR(g[closes + 12000], -18 * (1 - std::exp(-1.0)), 0.05);
  EXPECT_EQ(g.back(), NoiseGate::floorDB);
  EXPECT_FALSE(gate.isOpen);
}

}  // namespace
