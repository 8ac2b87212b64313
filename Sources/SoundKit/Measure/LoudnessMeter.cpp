#include "SoundKit/Measure/LoudnessMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "SoundKit/Chain/BlockMath.h"

namespace SoundKit {

namespace {

constexpr double floorLufs = -70;
// Loudness of a mean-square energy: BS.1770 takes 0.691 dB off so that a 1 kHz tone reads
// its level.
constexpr double offset = -0.691;

double lufs(double energy) { return 10 * std::log10(energy) + offset; }

// The energy of each bin's centre, so the gated loudness is a sum over bins.
const std::array<double, LoudnessMeter::bins> binEnergies = [] {
  std::array<double, LoudnessMeter::bins> energies{};
  for (int i = 0; i < LoudnessMeter::bins; ++i) {
    energies[static_cast<std::size_t>(i)] =
        std::pow(10.0, ((i + 0.5) / 10 + floorLufs - offset) / 10);
  }
  return energies;
}();

}  // namespace

LoudnessMeter::LoudnessMeter() : filter_(weighting, StreamBase::AudioBlock::channels) {}

void LoudnessMeter::take(std::span<const float, StreamBase::AudioBlock::sampleCount> block,
                         bool mustBeHeardHasSignal) {
  filter_.run(block, weighted_);
  // Both channels weigh 1.
  const double squares = sumOfSquares(weighted_);
  // A block that is not a number measures as silence rather than poisoning 3 s of readings.
  if (std::isfinite(squares)) sum_ += squares;
  if (++blocks_ < blocksPerStep) return;
  closeStep(mustBeHeardHasSignal);
}

void LoudnessMeter::resetService() {
  histogram_.fill(0);
  fresh_ = 0;
  loudness_.service = floorLufs;
}

void LoudnessMeter::closeStep(bool mustBeHeardHasSignal) {
  newestStep_ = (newestStep_ + 1) % keptSteps;
  steps_[static_cast<std::size_t>(newestStep_)] =
      sum_ / (blocksPerStep * StreamBase::AudioBlock::frames);
  stepCount_ = std::min(stepCount_ + 1, keptSteps);
  sum_ = 0;
  blocks_ = 0;

  if (++fresh_ >= stepsPerGatingBlock) countGatingBlock();

  const double recent = recentLoudness();
  loudFor_ = recent > Loudness::loudAbove ? loudFor_ + 0.1 : 0;
  quietFor_ = recent < Loudness::quietBelow && mustBeHeardHasSignal ? quietFor_ + 0.1 : 0;
  // Half a step of slack, so that summing tenths still counts the last step.
  Loudness::Word word = Loudness::Word::good;
  if (loudFor_ >= Loudness::loudSeconds - 0.05) {
    word = Loudness::Word::tooLoud;
  } else if (quietFor_ >= Loudness::quietSeconds - 0.05) {
    word = Loudness::Word::tooQuiet;
  }
  loudness_ = Loudness{word, std::max(recent, floorLufs), serviceLoudness()};
}

void LoudnessMeter::countGatingBlock() {
  double energy = 0;
  for (int back = 0; back < stepsPerGatingBlock; ++back) {
    energy += steps_[static_cast<std::size_t>((newestStep_ - back + keptSteps) % keptSteps)];
  }
  energy /= stepsPerGatingBlock;
  if (energy <= 0) return;
  const double level = lufs(energy);
  // The absolute gate: blocks at or under -70 LUFS never count.
  if (!(level > floorLufs)) return;
  const double bin = std::min(double(bins - 1), std::floor((level - floorLufs) * 10));
  ++histogram_[static_cast<std::size_t>(bin)];
}

double LoudnessMeter::recentLoudness() const {
  double energy = 0;
  for (int i = 0; i < stepCount_; ++i) energy += steps_[static_cast<std::size_t>(i)];
  energy /= stepCount_;
  return energy > 0 ? lufs(energy) : -std::numeric_limits<double>::infinity();
}

double LoudnessMeter::serviceLoudness() const {
  const auto gated = [this](std::size_t first) {
    std::int64_t count = 0;
    double energy = 0;
    for (std::size_t i = first; i < histogram_.size(); ++i) {
      count += histogram_[i];
      energy += double(histogram_[i]) * binEnergies[i];
    }
    return count == 0 ? floorLufs : std::max(lufs(energy / double(count)), floorLufs);
  };
  // The relative gate: blocks more than 10 LU under the ungated loudness do not count.
  const double firstBin = std::max(0.0, std::ceil((gated(0) - 10 - floorLufs) * 10));
  return gated(static_cast<std::size_t>(firstBin));
}

}  // namespace SoundKit
