#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "SoundKit/Engine/SoundEngine.h"
#include "StreamBase/InputKey.h"

namespace InputKitTests {

// A sound engine of the test's own, with neutral settings.
inline std::shared_ptr<SoundKit::SoundEngine> quietEngine() {
  return std::make_shared<SoundKit::SoundEngine>(
      SoundKit::SoundSettings{StreamBase::Gain::unity, {}});
}

// The rings the engine mixes for the key, oldest first.
inline std::vector<std::shared_ptr<SoundKit::SoundRing>> ringsOf(
    const SoundKit::SoundEngine& engine, const StreamBase::InputKey& key) {
  std::vector<std::shared_ptr<SoundKit::SoundRing>> rings;
  for (const auto& entry : engine.setup()->entries) {
    if (entry.source->key == key) rings.push_back(entry.source->reader.ring());
  }
  return rings;
}

// The last `frames` frames written into the ring (fewer when fewer were), interleaved.
inline std::vector<float> lastFrames(const SoundKit::SoundRing& ring, std::int64_t frames) {
  const std::int64_t written = ring.store.written.now();
  const std::int64_t count = std::min(frames, written);
  std::vector<float> samples(static_cast<std::size_t>(count * ring.format.channels));
  ring.store.read(written - count, static_cast<int>(count), {}, samples.data());
  return samples;
}

// Every stamp the ring noted (of the last 63), as frame index and host seconds.
struct Stamp {
  std::int64_t frame;
  double seconds;
  bool operator==(const Stamp&) const = default;
};
inline std::vector<Stamp> stampsOf(const SoundKit::SoundRing& ring) {
  std::vector<Stamp> stamps;
  std::int64_t seen = 0;
  ring.stamps.takeNew(seen, [&](std::int64_t frame, double seconds) {
    stamps.push_back({frame, seconds});
  });
  return stamps;
}

// The frequency of the tone in one channel of interleaved samples, from its first and last
// rising zero crossings; 0 when it crosses fewer than twice.
inline double toneHertz(const std::vector<float>& samples, int channels, int channel, double rate) {
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  const auto at = [&](std::size_t f) {
    return samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
  };
  double first = -1;
  double last = -1;
  int crossings = 0;
  for (std::size_t f = 1; f < frames; ++f) {
    if (at(f - 1) < 0 && at(f) >= 0) {
      const double where = static_cast<double>(f - 1) + at(f - 1) / (at(f - 1) - at(f));
      if (first < 0) first = where;
      last = where;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return (crossings - 1) * rate / (last - first);
}

// The peak amplitude of the sine of `hertz` in one channel of interleaved samples.
inline double toneAmplitude(const std::vector<float>& samples, int channels, int channel,
                            double rate, double hertz) {
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  if (frames == 0) return 0;
  std::complex<double> sum;
  for (std::size_t f = 0; f < frames; ++f) {
    const double phase = 2 * std::numbers::pi * hertz * static_cast<double>(f) / rate;
    sum +=
        static_cast<double>(
            samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)]) *
        std::polar(1.0, -phase);
  }
  return 2 * std::abs(sum) / static_cast<double>(frames);
}

}  // namespace InputKitTests
