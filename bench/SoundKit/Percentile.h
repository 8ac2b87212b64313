#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace SoundKitBenchmarks {

// The 99th percentile of the repetitions' figures (index min(n * 99 / 100, n - 1) of the
// sorted figures), shown next to the median with --benchmark_repetitions.
inline double p99(const std::vector<double>& figures) {
  if (figures.empty()) return 0;
  std::vector<double> sorted = figures;
  std::ranges::sort(sorted);
  return sorted[std::min(sorted.size() * 99 / 100, sorted.size() - 1)];
}

}  // namespace SoundKitBenchmarks
