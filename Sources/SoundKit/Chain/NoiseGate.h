#pragma once

#include "SoundKit/Chain/Decibels.h"
#include "SoundKit/Chain/LevelDetector.h"

namespace SoundKit {

// Cuts background noise: lowers a source by 18 dB (it never mutes) while it stays quiet. It
// opens at -50 dBFS, stays open down to -54 dBFS, and holds open for 150 ms after the sound
// falls below that before it releases over 250 ms.
struct NoiseGate {
  static const float windowCoefficient;   // 5 ms
  static const float attackCoefficient;   // 5 ms
  static const float releaseCoefficient;  // 250 ms
  static constexpr double floorDB = -18;
  static constexpr int holdFrames = 7200;

  LevelDetector detector;
  bool isOpen = false;
  int holdLeft = 0;  // frames
  double gainDB = floorDB;
  Decibels::Factor factor;

  // Works in place on interleaved stereo frames.
  void process(float* frames, int count);
};

}  // namespace SoundKit
