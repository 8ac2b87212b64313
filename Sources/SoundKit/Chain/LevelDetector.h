#pragma once

#include <algorithm>
#include <cmath>

namespace SoundKit {

// The level detector of the leveler and the gate: a smoothed mean square of the louder
// channel of each stereo frame.
struct LevelDetector {
  double meanSquare = 0;

  // Takes one frame; `window` is the smoother's coefficient.
  void update(float left, float right, float window) {
    const double power = std::max(double{left} * left, double{right} * right);
    meanSquare += (1 - double{window}) * (power - meanSquare);
  }

  // 10 log10 as a natural logarithm, which is cheaper; nothing heard reads as -120 dB.
  double levelDB() const {
    constexpr double decibelsPerNeper = 4.342944819032518;  // 10 / ln(10)
    return meanSquare > 1e-12 ? decibelsPerNeper * std::log(meanSquare) : -120;
  }

  // The mean square of a level above -120 dB, so that levels can be compared without taking a
  // logarithm every frame.
  static double power(double levelDB) { return std::pow(10.0, levelDB / 10); }
};

}  // namespace SoundKit
