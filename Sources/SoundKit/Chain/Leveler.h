#pragma once

#include "SoundKit/Chain/Decibels.h"
#include "SoundKit/Chain/LevelDetector.h"

namespace SoundKit {

// Evens out a source's volume: a soft-knee compressor (threshold -24 dBFS, ratio 3:1, knee
// 6 dB) with 4 dB of make-up gain, holding each new reduction for 100 ms before it releases,
// and leaving the reduction as it is while the sound is below -45 dBFS.
struct Leveler {
  static const float windowCoefficient;   // 10 ms
  static const float attackCoefficient;   // 10 ms
  static const float releaseCoefficient;  // 150 ms
  static constexpr double makeUpDB = 4;
  static constexpr int holdFrames = 4800;

  LevelDetector detector;
  double reductionDB = 0;  // 0 or negative
  int holdLeft = 0;        // frames
  Decibels::Factor factor;

  // Works in place on interleaved stereo frames.
  void process(float* frames, int count);

  // The reduction wanted for a level, in dB.
  static double targetReduction(double levelDB) {
    const double over = levelDB + 24;
    if (2 * over < -6) return 0;
    if (2 * over <= 6) return (over + 3) * (over + 3) * (-1.0 / 18);
    return over * (-2.0 / 3);
  }
};

}  // namespace SoundKit
