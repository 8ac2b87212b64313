// A whole service at full HD, 30 pictures a second, in this process for a minute live: the
// marked test picture and tone as inputs, the compositor on the CPU backend, the mix, the
// stream's libx264 encode (veryfast, zero latency, 6 Mb/s) publishing to a local nginx, and the
// recorder's own encode writing its parts. Figures per repetition: the process's processor
// time in cores (all its threads; nginx is a process of its own and left out; target 1.5),
// the cores of each thread by the name the kernel keeps for it, the compositor's own tick times
// over the minute (wall median and p99; target p99 below 10 ms), and the pictures the stream's
// encoder and the recorder had no room for within the minute. Each repetition takes a little
// over a minute; run with --benchmark_filter=WholeService.
#include <benchmark/benchmark.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <string>

#include "../SoundKit/Percentile.h"
#include "Integration/Pipeline/HarnessChurch.h"
#include "Integration/Pipeline/ServicePipeline.h"
#include "ProcessTimes.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/TemporaryFolder.h"

namespace {

using ServiceHarness::ServicePipeline;
using SoundKitBenchmarks::p99;
using StreamEngineBench::coresByName;
using StreamEngineBench::processSeconds;
using StreamEngineBench::threadTimes;

constexpr double liveSeconds = 60;
// The encoders, the part writer and the publisher settle before the minute is measured.
constexpr double settleSeconds = 5;
const std::string streamKey = "church-key";

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A counter name of letters, digits and underscores.
std::string counterName(const std::string& thread) {
  std::string name = "cores_";
  for (const char c : thread) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

void BM_WholeService1080p30(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const TestSupport::TemporaryFolder folder;
    TestSupport::NginxRtmpServer nginx(folder / "nginx", streamKey);
    ServicePipeline pipeline({folder / "church", nginx.rtmpPort(), streamKey});
    bool ready = false;
    pipeline.launch([&] { ready = true; });
    if (!pipeline.runUntil([&] { return ready; }, 30)) {
      state.SkipWithError("the service never became ready");
      break;
    }
    pipeline.putOnLive(ServiceHarness::HarnessChurch::welcome);
    if (pipeline.goLive(true, {pipeline.destination()})) {
      state.SkipWithError("the service did not go live");
      break;
    }
    pipeline.main().runFor(settleSeconds);
    if (!pipeline.runner().streamOutput() || !pipeline.runner().recorder()) {
      state.SkipWithError("the service is not streaming and recording");
      break;
    }
    state.ResumeTiming();

    const OutputKit::StreamStatus streamBefore = pipeline.runner().streamOutput()->status();
    const OutputKit::Recorder::Status recorderBefore = pipeline.runner().recorder()->status();
    const std::int64_t lateBefore = pipeline.engine().renderer().stats().late;
    const auto threadsBefore = threadTimes();
    const double cpuBefore = processSeconds();
    const double began = steadySeconds();
    pipeline.main().runFor(liveSeconds);
    const double wall = steadySeconds() - began;
    const double cpu = processSeconds() - cpuBefore;
    const auto threadsAfter = threadTimes();
    const RenderKit::RenderStats stats = pipeline.engine().renderer().stats();
    const OutputKit::StreamStatus stream = pipeline.runner().streamOutput()->status();
    const OutputKit::Recorder::Status recorder = pipeline.runner().recorder()->status();

    state.PauseTiming();
    state.counters["cores"] = cpu / wall;
    double named = 0;
    for (const auto& [thread, cores] : coresByName(threadsBefore, threadsAfter, wall)) {
      state.counters[counterName(thread)] = cores;
      named += cores;
    }
    // Threads that ended within the minute.
    state.counters["cores_ended_threads"] = cpu / wall - named;
    state.counters["render_wall_ms_median"] = stats.wall.median;
    state.counters["render_wall_ms_p99"] = stats.wall.p99;
    state.counters["render_wall_ms_worst"] = stats.wall.worst;
    state.counters["render_late"] = static_cast<double>(stats.late - lateBefore);
    state.counters["stream_dropped"] =
        static_cast<double>(stream.droppedBeforeEncoder - streamBefore.droppedBeforeEncoder);
    state.counters["recorder_dropped"] =
        static_cast<double>(recorder.droppedPictures - recorderBefore.droppedPictures);
    if (!pipeline.end()) state.SkipWithError("the service did not end within 30 s");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WholeService1080p30)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime()
    ->ComputeStatistics("p99", p99);

}  // namespace
