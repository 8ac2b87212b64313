#pragma once

#include <memory>

#include "StreamBase/AudioBlock.h"

namespace SoundKit {

// Delays a source's blocks by up to one second for lip sync. It records every block, also
// while the delay is 0, so a delay set later has the sound before it to read.
class DelayLine {
 public:
  static constexpr int length = 48480;  // frames: 101 blocks
  static constexpr int longestDelay = 48000;
  static constexpr int blockFrames = StreamBase::AudioBlock::frames;

  DelayLine();
  DelayLine(const DelayLine&) = delete;
  DelayLine& operator=(const DelayLine&) = delete;

  // Records one interleaved stereo block of 480 frames and replaces it with the sound of
  // `delay` frames before (at most 48000); a delay of 0 or less leaves it as it is. Sound from
  // before the line existed is silence.
  void process(float* block, int delay);

 private:
  std::unique_ptr<float[]> samples_;
  int head_ = 0;
};

}  // namespace SoundKit
