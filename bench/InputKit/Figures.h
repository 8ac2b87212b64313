#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Support/Allocations/ThreadAllocations.h"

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

// Times calls too short for the clock one by one: each sample is the mean of a batch of 64
// calls. Reports the figures in microseconds a call, and the allocations a call made.
template <class Call>
void timeInBatches(benchmark::State& state, Call&& call) {
  constexpr int batch = 64;
  std::vector<double> samples;
  samples.reserve(1 << 20);
  const TestSupport::ThreadAllocations before = TestSupport::ThreadAllocations::current();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < batch; ++i) call();
    const auto end = std::chrono::steady_clock::now();
    if (samples.size() < samples.capacity()) {
      samples.push_back(std::chrono::duration<double, std::micro>(end - start).count() / batch);
    }
  }
  const TestSupport::ThreadAllocations made =
      TestSupport::ThreadAllocations::current().since(before);
  state.counters["allocations_per_call"] =
      static_cast<double>(made.allocations) / static_cast<double>(state.iterations() * batch);
  state.SetItemsProcessed(state.iterations() * batch);
  reportFigures(state, std::move(samples), "us");
}

}  // namespace InputKitBenchmarks
