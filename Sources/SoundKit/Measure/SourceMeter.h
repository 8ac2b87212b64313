#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "SoundKit/Measure/Filter.h"
#include "StreamBase/AudioBlock.h"

namespace SoundKit {

// Meters one source for the operator and the engine: a decaying peak level, the number of
// blocks in a row without signal, and, once, whether speech-like sound has been heard.
class SourceMeter {
 public:
  SourceMeter();

  // Measures one block of 960 interleaved stereo samples.
  void take(std::span<const float, StreamBase::AudioBlock::sampleCount> block);

  // The peak level, falling by 0.2 dB a block (20 dB a second).
  float level() const { return level_; }
  // Blocks in a row whose peak stayed at or under about -50 dBFS.
  std::int64_t quietBlocks() const { return quietBlocks_; }
  // Heard within the last second.
  bool hasSignal() const { return quietBlocks_ < 100; }
  // Silent for the last ten seconds.
  bool isSilent() const { return quietBlocks_ >= 1000; }
  // Latches once a second's worth of voice-band blocks has been heard.
  bool heardSpeech() const { return heardSpeech_; }

 private:
  Filter voiceBand_;
  std::array<float, StreamBase::AudioBlock::frames> mono_{};
  std::array<float, StreamBase::AudioBlock::frames> band_{};
  double voiced_ = 0;
  float level_ = 0;
  bool heardSpeech_ = false;
  std::int64_t quietBlocks_ = 0;
};

}  // namespace SoundKit
