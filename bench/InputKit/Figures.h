#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace InputKitBenchmarks {

// Puts the median and the 99th percentile (nearest rank) of the timed samples into the
// benchmark's counters, as "median_<unit>" and "p99_<unit>".
inline void reportFigures(benchmark::State& state, std::vector<double> samples,
                          const std::string& unit) {
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  const auto at = [&](double fraction) {
    return samples[std::min(
        samples.size() - 1,
        static_cast<std::size_t>(fraction * static_cast<double>(samples.size())))];
  };
  state.counters["median_" + unit] = at(0.5);
  state.counters["p99_" + unit] = at(0.99);
}

}  // namespace InputKitBenchmarks
