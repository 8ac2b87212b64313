#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace HealthWatchBench {

// Puts the median and the 99th percentile (nearest rank) of the single calls' times into the
// counters "median_us" and "p99_us".
inline void reportFigures(benchmark::State& state, std::vector<double> microseconds) {
  if (microseconds.empty()) return;
  std::ranges::sort(microseconds);
  const auto at = [&](std::size_t percent) {
    return microseconds[std::min(microseconds.size() * percent / 100, microseconds.size() - 1)];
  };
  state.counters["median_us"] = at(50);
  state.counters["p99_us"] = at(99);
}

}  // namespace HealthWatchBench
