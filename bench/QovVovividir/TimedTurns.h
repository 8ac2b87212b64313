#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace BenchViews {

// Times each iteration's turn by the wall clock as the benchmark's manual time, then reports the
// median and the 99th percentile in microseconds. The turn is told whether the iteration is
// odd, so that two states can take turns. `before` runs ahead of each turn, untimed: the
// change the turn answers, or the paint of the turn before.
template <class Before, class Turn>
void timeTurns(benchmark::State& state, Before before, Turn turn) {
  bool odd = false;
  std::vector<double> micros;
  for (auto _ : state) {
    odd = !odd;
    before(odd);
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

template <class Turn>
void timeTurns(benchmark::State& state, Turn turn) {
  timeTurns(state, [](bool) {}, std::move(turn));
}

}  // namespace BenchViews
