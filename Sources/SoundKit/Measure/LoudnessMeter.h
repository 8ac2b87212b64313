#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "SoundKit/Measure/Filter.h"
#include "SoundKit/Measure/Loudness.h"
#include "StreamBase/AudioBlock.h"

namespace SoundKit {

// Follows the program mix, block by block, to ITU-R BS.1770: the short-term loudness of the
// last 3 s, the gated loudness of the whole service, and the verdict once the program has been
// too loud or too quiet for long enough. Measuring a block allocates nothing.
class LoudnessMeter {
 public:
  // The two K-weighting stages at 48 kHz in the standard's order: the high-shelf pre-filter,
  // then the RLB high-pass.
  static constexpr std::array<Filter::Section, 2> weighting{{
      {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585},
      {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621},
  }};
  static constexpr int blocksPerStep = 10;       // one step is 100 ms
  static constexpr int stepsPerGatingBlock = 4;  // 400 ms, overlapping by 75 %
  static constexpr int keptSteps = 30;           // 3 s of short-term loudness
  static constexpr int bins = 800;               // 0.1 LU each, from -70 LUFS

  LoudnessMeter();

  // Measures one block of 960 interleaved stereo samples; `mustBeHeardHasSignal` says whether
  // any source that must be heard currently has signal (only then can the program be too quiet).
  void take(std::span<const float, StreamBase::AudioBlock::sampleCount> block,
            bool mustBeHeardHasSignal);

  // Starts the measurement of a new service. The short-term loudness and the verdict carry on.
  void resetService();

  const Loudness& loudness() const { return loudness_; }

 private:
  void closeStep(bool mustBeHeardHasSignal);
  void countGatingBlock();
  double recentLoudness() const;
  double serviceLoudness() const;

  // K-weighting of both channels, each on its own.
  Filter filter_;
  std::array<float, StreamBase::AudioBlock::sampleCount> weighted_{};
  // Weighted energy and number of blocks of the step being filled.
  double sum_ = 0;
  int blocks_ = 0;
  // Steps since the meter was made or the service was reset.
  std::int64_t fresh_ = 0;
  // Mean-square energies of the last steps, a ring of which `newestStep_` was written last.
  std::array<double, keptSteps> steps_{};
  int stepCount_ = 0;
  int newestStep_ = keptSteps - 1;
  // Gating blocks counted by loudness; bin i covers -70 + i/10 to -70 + (i+1)/10 LUFS.
  std::array<std::int64_t, bins> histogram_{};
  double quietFor_ = 0;
  double loudFor_ = 0;
  Loudness loudness_ = Loudness::silence;
};

}  // namespace SoundKit
