// The clap check hears every block of its sound source and scores every picture of its picture
// source as they arrive.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Percentile.h"
#include "SoundKit/Measure/ClapAnalyzer.h"
#include "SoundKit/Measure/ClapPicture.h"

namespace {

void hearOneBlock(benchmark::State& state) {
  std::vector<float> block(960);
  unsigned noise = 99;
  for (float& s : block) {
    noise = noise * 1664525u + 1013904223u;
    s = float(noise >> 8) / float(1u << 24) * 0.02f - 0.01f;
  }
  SoundKit::ClapAnalyzer analyzer;
  double at = 0;
  for (auto _ : state) {
    analyzer.hear(block, 2, at);
    at += 0.01;
  }
  benchmark::DoNotOptimize(analyzer.takeLoudest());
}
BENCHMARK(hearOneBlock)->ComputeStatistics("p99", SoundKitBenchmarks::p99);

// The luma plane of a 1920 x 1080 picture, sampled into a grid and compared with the last.
void scoreOnePicture(benchmark::State& state) {
  std::vector<std::uint8_t> luma(1920 * 1080);
  for (std::size_t i = 0; i < luma.size(); ++i) luma[i] = std::uint8_t(i * 7 % 219 + 16);
  std::vector<std::uint8_t> previous = SoundKit::ClapPicture::grid(luma, 1920, 1080, 1920, 1);
  for (auto _ : state) {
    luma[960 * 1920 + 540] += 1;
    std::vector<std::uint8_t> grid = SoundKit::ClapPicture::grid(luma, 1920, 1080, 1920, 1);
    benchmark::DoNotOptimize(SoundKit::ClapPicture::motion(previous, grid));
    previous = std::move(grid);
  }
}
BENCHMARK(scoreOnePicture)->ComputeStatistics("p99", SoundKitBenchmarks::p99);

}  // namespace
