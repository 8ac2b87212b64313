#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace BenchViews {

// Times each iteration's turn by the wall clock as the benchmark's manual time, then reports the
// median and the 99th percentile in microseconds. The turn is told whether the iteration is
// odd, so that two states can take turns.
template <class Turn>
void timeTurns(benchmark::State& state, Turn turn) {
  bool odd = false;
  std::vector<double> micros;
  for (auto _ : state) {
    odd = !odd;
    const auto start = std::chrono::steady_clock::now();
    turn(odd);
    const auto end = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
  }
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

}  // namespace BenchViews
