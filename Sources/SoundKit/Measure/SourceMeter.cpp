#include "SoundKit/Measure/SourceMeter.h"

#include <algorithm>
#include <cmath>

#include "SoundKit/Chain/BlockMath.h"

namespace SoundKit {

namespace {

// 0.2 dB down per block.
constexpr float decay = 0.977237f;
// About -50 dBFS: a peak at or under it is no signal.
constexpr float quietPeak = 0.00316f;
// The band's mean square must be above this (about -45 dBFS) and above a fifth of the whole.
constexpr double voicedEnergy = 3.2e-5;
constexpr double voicedShare = 0.2;
constexpr double speechScore = 100;

const std::array<Filter::Section, 3> voiceBandSections{
    Filter::pass(true, 300), Filter::pass(true, 300), Filter::pass(false, 3400)};

double meanSquare(std::span<const float> samples) {
  return sumOfSquares(samples) / double(samples.size());
}

}  // namespace

SourceMeter::SourceMeter() : voiceBand_(voiceBandSections) {}

void SourceMeter::take(std::span<const float, StreamBase::AudioBlock::sampleCount> block) {
  const float peak = peakMagnitude(block);
  level_ = std::max(peak, level_ * decay);
  quietBlocks_ = peak > quietPeak ? 0 : quietBlocks_ + 1;
  if (heardSpeech_) return;

  for (std::size_t i = 0; i < mono_.size(); ++i) {
    mono_[i] = (block[2 * i] + block[2 * i + 1]) * 0.5f;
  }
  voiceBand_.run(mono_, band_);
  const double whole = meanSquare(mono_);
  const double voice = meanSquare(band_);
  voiced_ = voice > voicedEnergy && voice > voicedShare * whole ? voiced_ + 1
                                                                : std::max(voiced_ - 0.5, 0.0);
  heardSpeech_ = voiced_ >= speechScore;
}

}  // namespace SoundKit
