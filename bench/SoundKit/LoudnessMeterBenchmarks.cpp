// The meters run on the mix thread for every 10 ms block: the loudness meter once for the
// program, a source meter once for every source.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numbers>

#include "Percentile.h"
#include "SoundKit/Measure/LoudnessMeter.h"
#include "SoundKit/Measure/SourceMeter.h"
#include "StreamBase/AudioBlock.h"

namespace {

using StreamBase::AudioBlock;

// A second of programme-like sound: two tones and a little noise, different in every block.
std::array<AudioBlock::Samples, 100> aSecondOfSound() {
  std::array<AudioBlock::Samples, 100> blocks{};
  unsigned noise = 12345;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    for (std::size_t i = 0; i < AudioBlock::frames; ++i) {
      const double t = double(b * AudioBlock::frames + i) / AudioBlock::sampleRate;
      noise = noise * 1664525u + 1013904223u;
      const double hiss = (double(noise >> 8) / double(1u << 24) - 0.5) * 0.02;
      const double tone = 0.2 * std::sin(2 * std::numbers::pi * 220 * t) +
                          0.1 * std::sin(2 * std::numbers::pi * 3100 * t);
      blocks[b][2 * i] = float(tone + hiss);
      blocks[b][2 * i + 1] = float(0.8 * tone - hiss);
    }
  }
  return blocks;
}

// Every tenth block also closes a 100 ms step (gating block, histogram, verdict), so the
// figure is the mean over whole steps.
void measureOneProgramBlock(benchmark::State& state) {
  const auto blocks = aSecondOfSound();
  SoundKit::LoudnessMeter meter;
  std::size_t next = 0;
  for (auto _ : state) {
    meter.take(blocks[next], true);
    next = (next + 1) % blocks.size();
    benchmark::DoNotOptimize(meter.loudness());
  }
}
BENCHMARK(measureOneProgramBlock)->ComputeStatistics("p99", SoundKitBenchmarks::p99);

// A source meter that has not heard speech yet does its whole work on every block.
void measureOneSourceBlock(benchmark::State& state) {
  auto blocks = aSecondOfSound();
  for (auto& block : blocks) {
    for (float& s : block) s *= 0.01f;  // too quiet to count as speech
  }
  SoundKit::SourceMeter meter;
  std::size_t next = 0;
  for (auto _ : state) {
    meter.take(blocks[next]);
    next = (next + 1) % blocks.size();
    benchmark::DoNotOptimize(meter.level());
  }
}
BENCHMARK(measureOneSourceBlock)->ComputeStatistics("p99", SoundKitBenchmarks::p99);

}  // namespace
