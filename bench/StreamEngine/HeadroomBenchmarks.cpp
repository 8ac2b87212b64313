// One machine check of 1080p as the studio runs it before it offers a picture size, for 20 s
// measured after its 5 s warm-up: four full-HD inputs drawn into the quarters of the canvas
// under a line of words, the recorder's encode at high quality and two test encoders at 1080p.
// The reading's figures are the counters: the renderer's median and 99th-percentile frame
// times ("median_ms", "p99_ms", within 8 and 22 ms to be offered), the late share in per cent
// ("late_percent", below 0.1), the pictures dropped, whether both test encoders kept up, the
// heat (0 nominal to 3 critical), the fan, and whether the reading would offer 1080p.
//
// The check's test folder is made in the current folder (run it from the build tree): the
// recording of 25 s at 1080p takes tens of megabytes until the check removes it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "StreamEngine/Headroom/Check.h"
#include "StreamEngine/Headroom/Verdict.h"

namespace {

namespace Headroom = StreamEngine::Headroom;
using OutputKit::OutputSize;

void headroomCheckAt1080p(benchmark::State& state) {
  Headroom::Reading reading;
  for (auto _ : state)
    reading = Headroom::check(OutputSize::p1080, 20, std::filesystem::current_path());
  state.counters["median_ms"] = reading.median;
  state.counters["p99_ms"] = reading.p99;
  state.counters["late_percent"] = reading.lateShare;
  state.counters["dropped"] = static_cast<double>(reading.dropped);
  state.counters["encoders_kept_up"] = reading.usesHardware ? 1 : 0;
  state.counters["heat"] = static_cast<double>(reading.heat);
  state.counters["has_fan"] = reading.hasFan ? 1 : 0;
  state.counters["offered"] = Headroom::verdict(reading, OutputSize::p1080).isOffered() ? 1 : 0;
}
BENCHMARK(headroomCheckAt1080p)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
