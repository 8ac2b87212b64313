// Noting a picture in the arrival watch, on the inputs' own threads, for every picture of every
// input; and the lateness reading the engine asks for once a second per input.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Figures.h"
#include "InputKit/Runtime/ArrivalWatch.h"
#include "Support/Allocations/ThreadAllocations.h"

namespace {

using InputKit::ArrivalWatch;
using Platform::MediaTime;
using StreamBase::InputKey;
using StreamBase::SourceID;
using StreamBase::VideoFrame;

class NoSink final : public StreamBase::InputSink {
 public:
  void video(const VideoFrame&, const InputKey&) override {}
  void still(const std::optional<VideoFrame>&, const InputKey&) override {}
  void health(const StreamBase::InputHealth&, const InputKey&) override {}
};

std::vector<InputKey> eightInputs() {
  std::vector<InputKey> keys;
  for (int i = 0; i < 8; ++i) keys.emplace_back(SourceID::newID(), i % 3);
  return keys;
}

// Eight inputs past their first pictures take turns; each sample is the mean of a batch of 64
// calls, since one call is shorter than the clock's resolution.
void noteAPicture(benchmark::State& state) {
  ArrivalWatch watch(std::make_shared<NoSink>());
  const std::vector<InputKey> keys = eightInputs();
  const VideoFrame frame{nullptr, MediaTime::make(0, MediaTime::nanosecondTimescale)};
  for (const InputKey& key : keys) watch.video(frame, key);
  std::size_t next = 0;
  InputKitBenchmarks::timeInBatches(state, [&] {
    watch.video(frame, keys[next]);
    next = (next + 1) % keys.size();
  });
}
BENCHMARK(noteAPicture)->Unit(benchmark::kMicrosecond);

void readTheLagOf256Pictures(benchmark::State& state) {
  std::int64_t now = 10'000'000'000;
  ArrivalWatch watch(std::make_shared<NoSink>(),
                     [&now] { return MediaTime::make(now, MediaTime::nanosecondTimescale); });
  const InputKey key(SourceID::newID(), 0);
  std::uint32_t noise = 1;
  for (int i = 0; i < 300; ++i) {
    noise = noise * 1664525u + 1013904223u;
    watch.video({nullptr, MediaTime::make(now - (noise >> 12), MediaTime::nanosecondTimescale)},
                key);
  }
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(watch.lag(key));
    const auto end = std::chrono::steady_clock::now();
    samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  InputKitBenchmarks::reportFigures(state, std::move(samples), "us");
}
BENCHMARK(readTheLagOf256Pictures)->Unit(benchmark::kMicrosecond);

}  // namespace
