/*
 * Builds stereo test signals and runs them through a loudness meter. One function renders the
 * stretches into interleaved floats, another cuts such samples into whole blocks for a meter, and
 * a third joins the two and returns the final reading. Both noise generators start from fixed
 * seeds in each call, so equal stretches give equal samples.
 */
#include "Signals.h"

#include <cstdint>
#include <numbers>

#include "StreamBase/AudioBlock.h"

namespace SoundKitTests {

namespace {

// A small deterministic generator, so every run hears the same noise.
class Noise {
 public:
  // The seed must not be 0: shifts and xors would leave the state at 0, and every value would be
  // -1.
  explicit Noise(std::uint64_t seed) : state_(seed) {}
  // Uniform in -1 ... 1.
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    // The top 53 bits divided by 2^52 give 0 to just under 2, so the result can be -1 but stays
    // below 1.
    return double(state_ >> 11) / double(std::uint64_t{1} << 52) - 1;
  }

 private:
  std::uint64_t state_;
};

}  // namespace

std::vector<float> synthesise(const std::vector<Stretch>& stretches) {
  constexpr double rate = StreamBase::AudioBlock::sampleRate;
  std::vector<float> samples;
  Noise left(0x9e3779b97f4a7c15), right(0xd1b54a32d192ed03);
  double phase = 0;
  for (const Stretch& stretch : stretches) {
    // A level of minus infinity gives a peak of exactly 0.
    const double peak = std::pow(10.0, stretch.dbfs / 20);
    const auto frames = static_cast<std::size_t>(std::lround(stretch.seconds * rate));
    for (std::size_t i = 0; i < frames; ++i) {
      if (stretch.hertz == noise) {
        // Uniform noise has a power of a third; a sine of that peak has half.
        const double scale = peak * std::sqrt(1.5);
        samples.push_back(float(scale * left.next()));
        samples.push_back(float(scale * right.next()));
      } else {
        const float value = float(peak * std::sin(phase));
        samples.push_back(value);
        samples.push_back(value);
        phase =
            std::fmod(phase + 2 * std::numbers::pi * stretch.hertz / rate, 2 * std::numbers::pi);
      }
    }
  }
  return samples;
}

void feed(SoundKit::LoudnessMeter& meter, std::span<const float> samples, bool mustBeHeardHasSignal,
          const std::function<void(int)>& onStep) {
  constexpr std::size_t size = StreamBase::AudioBlock::sampleCount;
  // A tail shorter than one block is never fed to the meter.
  for (std::size_t start = 0, block = 1; start + size <= samples.size(); start += size, ++block) {
    meter.take(samples.subspan(start).first<size>(), mustBeHeardHasSignal);
    if (block % 10 == 0 && onStep) onStep(int(block / 10));
  }
}

SoundKit::Loudness measured(const std::vector<Stretch>& stretches, bool mustBeHeardHasSignal) {
  SoundKit::LoudnessMeter meter;
  feed(meter, synthesise(stretches), mustBeHeardHasSignal);
  return meter.loudness();
}

}  // namespace SoundKitTests
