// One source's share of a 10 ms mix block: reading its ring through the resampler, then its
// chain. The budget of a whole block is 10 ms; one source should take well under 1 % of it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "Platform/Time/MediaTime.h"
#include "SoundKit/Chain/DelayLine.h"
#include "SoundKit/Chain/Fader.h"
#include "SoundKit/Chain/Leveler.h"
#include "SoundKit/Chain/NoiseGate.h"
#include "SoundKit/Chain/RingReader.h"
#include "StreamBase/AudioBlock.h"

namespace {

using Platform::MediaTime;
using SoundKit::AudioFormat;
using StreamBase::AudioBlock;

// A 44.1 kHz stereo device feeding its ring one 10 ms buffer ahead of every block the mix reads,
// as an input's callback would.
class Source {
 public:
  Source()
      : ring_(std::make_shared<SoundKit::SoundRing>(
            AudioFormat(44100, 2, AudioFormat::Clock::device))),
        reader_(ring_),
        buffer_(2 * 441),
        tone_(44100) {
    for (std::size_t i = 0; i < tone_.size(); ++i) {
      tone_[i] = 0.5f * static_cast<float>(
                            std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / 44100));
    }
  }

  void deliver() {
    for (int i = 0; i < 441; ++i) {
      buffer_[2 * i] = buffer_[2 * i + 1] = tone_[static_cast<std::size_t>(frame_ % 44100)];
      ++frame_;
    }
    ring_->write(buffer_,
                 MediaTime::make(static_cast<std::int64_t>(frame_ - 441) * 1'000'000'000 / 44100,
                                 1'000'000'000));
  }

  void read(AudioBlock::Samples& block) {
    reader_.read(static_cast<double>(blocks_) / 100 - 0.05, 0, block);
    ++blocks_;
  }

 private:
  std::shared_ptr<SoundKit::SoundRing> ring_;
  SoundKit::RingReader reader_;
  std::vector<float> buffer_;
  std::vector<float> tone_;  // one second of a 440 Hz tone
  std::int64_t frame_ = 0;
  std::int64_t blocks_ = 0;
};

// The 99th percentile of the repetitions' times, next to Google Benchmark's median.
double percentile99(const std::vector<double>& times) {
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  return sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
}

void sourceBlock(benchmark::State& state, bool fading) {
  Source source;
  for (int i = 0; i < 10; ++i) source.deliver();
  SoundKit::NoiseGate gate;
  SoundKit::Leveler leveler;
  SoundKit::DelayLine delay;
  SoundKit::Fader fader;
  fader.gain = 1;
  AudioBlock::Samples block{};
  std::vector<float> gains(480);
  std::int64_t mixFrame = 0;
  for (auto _ : state) {
    source.deliver();
    source.read(block);
    gate.process(block.data(), 480);
    leveler.process(block.data(), 480);
    delay.process(block.data(), 4800);
    if (fading)
      fader.waiting = SoundKit::Fader::Move{0, fader.gain > 0.5f ? 0.2f : 1.0f, mixFrame, 480};
    if (const auto steady = fader.gains(mixFrame, gains.data())) {
      for (float& sample : block) sample *= *steady;
    } else {
      for (int i = 0; i < 480; ++i) {
        block[2 * i] *= gains[i];
        block[2 * i + 1] *= gains[i];
      }
    }
    mixFrame += 480;
    benchmark::DoNotOptimize(block.data());
    benchmark::ClobberMemory();
  }
}

void resampledSourceThroughItsChain(benchmark::State& state) { sourceBlock(state, false); }
BENCHMARK(resampledSourceThroughItsChain)->ComputeStatistics("p99", percentile99);

void resampledSourceThroughItsChainWhileFading(benchmark::State& state) {
  sourceBlock(state, true);
}
BENCHMARK(resampledSourceThroughItsChainWhileFading)->ComputeStatistics("p99", percentile99);

void resampledSourceAlone(benchmark::State& state) {
  Source source;
  for (int i = 0; i < 10; ++i) source.deliver();
  AudioBlock::Samples block{};
  for (auto _ : state) {
    source.deliver();
    source.read(block);
    benchmark::DoNotOptimize(block.data());
  }
}
BENCHMARK(resampledSourceAlone)->ComputeStatistics("p99", percentile99);

}  // namespace
