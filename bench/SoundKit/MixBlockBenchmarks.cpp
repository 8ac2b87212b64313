// The mix of one 10 ms block by the sound engine, with 16 sources of three kinds: resampled
// 44.1 kHz devices, 48 kHz host-clock inputs copied frame for frame, and one-channel 48 kHz
// devices followed by the servo; a quarter each with the noise cut, evening out, a lip-sync
// delay, and two read ahead. The whole block's budget is 10 ms, half of it for computation.
// Only the mix itself is timed: the inputs write their rings between blocks.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Percentile.h"
#include "Platform/Time/MediaTime.h"
#include "SoundKit/Engine/SoundEngine.h"

namespace {

using Platform::MediaTime;
using SoundKit::AudioFormat;
using SoundKit::SoundSettings;
using StreamBase::AudioBlock;
using StreamBase::Gain;
using StreamBase::InputKey;
using StreamBase::SourceID;

MediaTime hostTime(double seconds) {
  return MediaTime::make(std::llround(seconds * 1e9), MediaTime::nanosecondTimescale);
}

// An input that writes a tone with a little noise, 10 ms at a time, stamped on the host clock.
class Input {
 public:
  Input(std::shared_ptr<SoundKit::SoundRing> ring, double hertz)
      : ring_(std::move(ring)),
        hertz_(hertz),
        buffer_(static_cast<std::size_t>(ring_->format.sampleRate / 100 * ring_->format.channels)) {
  }

  void deliverUntil(double seconds) {
    const double rate = ring_->format.sampleRate;
    const int channels = ring_->format.channels;
    const auto frames = static_cast<std::int64_t>(rate / 100);
    while (static_cast<double>(next_) / rate < seconds) {
      for (std::int64_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(next_ + f) / rate;
        noise_ = noise_ * 1664525u + 1013904223u;
        const double hiss = (static_cast<double>(noise_ >> 8) / (1u << 24) - 0.5) * 0.01;
        for (int c = 0; c < channels; ++c) {
          buffer_[static_cast<std::size_t>(f * channels + c)] =
              static_cast<float>(0.2 * std::sin(2 * std::numbers::pi * hertz_ * t) + hiss);
        }
      }
      ring_->write(buffer_, hostTime(static_cast<double>(next_) / rate));
      next_ += frames;
    }
  }

 private:
  std::shared_ptr<SoundKit::SoundRing> ring_;
  double hertz_;
  std::vector<float> buffer_;
  std::int64_t next_ = 0;
  unsigned noise_ = 12345;
};

class CountingSink final : public StreamBase::AudioSink {
 public:
  void audio(const AudioBlock& block) override { last_ = block.samples[0]; }

 private:
  float last_ = 0;
};

// With `fading`, the plan changes every block, so every source's fader moves frame by frame.
void mixOneBlockOf16Sources(benchmark::State& state, bool fading) {
  SoundSettings settings{Gain(0.8f), {}};
  for (int i = 0; i < 16; ++i) {
    const int delay = i % 4 == 2 ? 120 : (i == 3 || i == 7 ? -50 : 0);
    settings.sources.emplace(SourceID("source " + std::to_string(i)),
                             SoundSettings::Source(delay, i % 4 == 0, i % 4 == 1, i == 0));
  }
  SoundKit::SoundEngine engine(settings);
  std::vector<Input> inputs;
  StreamBase::MixPlan plan;
  for (int i = 0; i < 16; ++i) {
    const InputKey key(SourceID("source " + std::to_string(i)), 0);
    const AudioFormat format = i % 3 == 0   ? AudioFormat(44100, 2, AudioFormat::Clock::device)
                               : i % 3 == 1 ? AudioFormat(48000, 2, AudioFormat::Clock::host)
                                            : AudioFormat(48000, 1, AudioFormat::Clock::device);
    inputs.emplace_back(engine.ring(key, format), 200 + 37 * i);
    plan.gains.emplace(key, Gain(0.15f));
  }
  engine.setPlan(plan);
  engine.attachProgram(std::make_shared<CountingSink>());
  engine.attachListen(std::make_shared<SoundKit::ListenOutput>(48000, 0.06));

  std::int64_t block = 0;
  const auto mixNext = [&] {
    const double at = static_cast<double>(block) / 100 + 1;
    for (Input& input : inputs) input.deliverUntil(at + 0.2);
    if (fading) {
      for (auto& [key, gain] : plan.gains) gain = Gain(block % 2 == 0 ? 0.1f : 0.15f);
      engine.setPlan(plan);
    }
    const auto start = std::chrono::steady_clock::now();
    const SoundKit::SoundEngine::Blocks mixed = engine.render(hostTime(at));
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(mixed.program.samples.data());
    ++block;
    return std::chrono::duration<double>(end - start).count();
  };
  for (int i = 0; i < 100; ++i) mixNext();  // every source placed and its chain settled
  for (auto _ : state) state.SetIterationTime(mixNext());
}

void mixOneBlockOf16SteadySources(benchmark::State& state) { mixOneBlockOf16Sources(state, false); }
BENCHMARK(mixOneBlockOf16SteadySources)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("p99", SoundKitBenchmarks::p99);

void mixOneBlockOf16FadingSources(benchmark::State& state) { mixOneBlockOf16Sources(state, true); }
BENCHMARK(mixOneBlockOf16FadingSources)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("p99", SoundKitBenchmarks::p99);

}  // namespace
