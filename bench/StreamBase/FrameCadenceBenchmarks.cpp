// The frame arithmetic runs on the render and mix threads once or more per frame.
#include <benchmark/benchmark.h>

#include "Platform/Time/HostClock.h"
#include "StreamBase/FrameCadence.h"

namespace {

using Platform::MediaTime;
using StreamBase::FrameCadence;

void frameOfAHostTime(benchmark::State& state) {
  const MediaTime epoch = Platform::HostClock::now();
  MediaTime time = epoch;
  for (auto _ : state) {
    // The time moves on with each pass while the epoch stays, so the calls get a growing distance
    // from the epoch, 1,234,567 units, then 2,469,134, and not one repeated input.
    time.value += 1'234'567;
    benchmark::DoNotOptimize(FrameCadence::fps30.frame(time, epoch));
  }
}
BENCHMARK(frameOfAHostTime);

void startOfAFrame(benchmark::State& state) {
  const MediaTime epoch = Platform::HostClock::now();
  std::int64_t index = 0;
  // Raised before use, so the first pass asks for frame 1.
  for (auto _ : state) benchmark::DoNotOptimize(FrameCadence::fps30.time(++index, epoch));
}
BENCHMARK(startOfAFrame);

void readTheHostClock(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Platform::HostClock::now());
}
BENCHMARK(readTheHostClock);

}  // namespace
