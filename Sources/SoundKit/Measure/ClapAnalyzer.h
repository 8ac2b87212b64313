#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "SoundKit/Measure/ClapResult.h"

namespace SoundKit {

// Measures how far a source's sound lags or leads its picture from hand claps: it hears the
// sharp rises in the sound, is told the motion scores of successive pictures, pairs each clap
// heard with the strongest movement within half a second of it and reports the typical
// difference. Pure computation on the values handed to it; the caller keeps it behind its own
// lock when sound and pictures arrive on different threads.
class ClapAnalyzer {
 public:
  struct Motion {
    double at;
    double change;
  };

  // A clap's peak lies this far above the mean floor peak (a factor of 3.981072).
  static constexpr float riseDB = 12;
  // A clap's peak reaches at least this level (0.01 of full scale).
  static constexpr float quietestDB = -40;
  // The length of sound the floor covers: 200 windows of 1 ms.
  static constexpr double floorSeconds = 0.2;
  // The shortest time between two claps heard.
  static constexpr double gapSeconds = 0.25;
  // How far from a clap heard the picture's movement is looked for.
  static constexpr double window = 0.5;
  // How close offsets must be to count as agreeing.
  static constexpr double agreement = 0.04;
  // The smallest motion score that counts as a clap seen.
  static constexpr double smallestMotion = 2;
  // A clap seen moves at least this many times the median motion score.
  static constexpr double motionOverUsual = 3;
  // How many claps the operator is asked for.
  static constexpr int claps = 3;

  // Sound is taken at the mix's 48 000 sample frames a second, in windows of 1 ms.
  static constexpr int sampleRate = 48000;
  static constexpr int windowFrames = 48;

  // Notes the claps in interleaved samples of `channels` channels (below 2 counts as 1) whose
  // first sample frame sounds at `at` seconds; a trailing partial frame is ignored. `at` is
  // finite (the program stops otherwise).
  void hear(std::span<const float> samples, int channels, double at);
  // Adds the motion score of a picture shown at `at` seconds; both are finite (the program
  // stops otherwise).
  void see(double motion, double at);
  // The largest sample magnitude since the last call.
  float takeLoudest();

  // The times of the claps heard, increasing.
  const std::vector<double>& heard() const { return heard_; }
  // One offset in seconds (heard minus seen) per clap heard that was also seen.
  std::vector<double> offsets() const;
  ClapResult result() const;

 private:
  static constexpr std::size_t floorWindows = 200;
  static constexpr std::size_t windowsBeforeHearing = 50;

  double motionThreshold() const;

  std::vector<double> heard_;
  std::vector<Motion> motions_;
  // Peaks of the last windows of sound, a ring starting at `floorStart_`.
  std::array<float, floorWindows> floor_{};
  std::size_t floorStart_ = 0;
  std::size_t floorCount_ = 0;
  float floorSum_ = 0;
  float windowPeak_ = 0;
  int windowCount_ = 0;
  float loudest_ = 0;
};

}  // namespace SoundKit
