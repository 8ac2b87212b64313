// A whole service at full HD, 30 pictures a second, in this process for a minute live: the
// marked test picture and tone as inputs, the compositor on the CPU backend, the mix, the
// stream's libx264 encode (veryfast, zero latency, 6 Mb/s) publishing to a local nginx, and the
// recorder's own encode writing its parts. Figures per repetition: the process's processor
// time in cores (all its threads; nginx is a process of its own and left out; target 1.5),
// the cores of each thread by the name the kernel keeps for it, the compositor's own tick times
// over the minute (wall median and p99; target p99 below 10 ms) and the ticks that found no
// free program picture, the pictures the stream's encoder and the recorder had no room for
// within the minute (target 0), and the machine's load average over the last minute.
//
// Then the floor in the same repetition: the next 10 s of program pictures are kept raw in
// memory, the service ends, and the ffmpeg program encodes those pictures with the recorder's
// and the stream's libx264 settings; `floor_cores` is its processor time per second of
// pictures and `cores_over_floor` ours against it (target 1.10).
//
// The loaded variant runs stress-ng with one busy worker per processor at the ordinary priority
// from before the service starts until the floor is measured, as other work on a church's
// computer would. The temporary folders (nginx's, the recordings') go under TMPDIR, so an
// unprivileged user can run this with TMPDIR set to a folder of its own. Each repetition takes
// about a minute and a half; run with --benchmark_filter=WholeService.
//
// The loaded variant on 4 processors is a church's laptop: before the service starts a thread,
// the whole process is kept to the first 4 processors it may use (every thread it starts, and
// nginx, inherit that), and stress-ng's 4 workers are kept to the same 4. It is skipped on a
// machine with fewer.
#include <benchmark/benchmark.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "../SoundKit/Percentile.h"
#include "CpuStress.h"
#include "EncodeFloor.h"
#include "Integration/Pipeline/HarnessChurch.h"
#include "Integration/Pipeline/ServicePipeline.h"
#include "OutputKit/Encoder/VideoEncoder.h"
#include "ProcessTimes.h"
#include "ProcessorLimit.h"
#include "ProgramCapture.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/TemporaryFolder.h"

namespace {

using ServiceHarness::ServicePipeline;
using SoundKitBenchmarks::p99;
using StreamEngineBench::coresByName;
using StreamEngineBench::CpuStress;
using StreamEngineBench::EncodeSettings;
using StreamEngineBench::ProcessorLimit;
using StreamEngineBench::ProgramCapture;
using StreamEngineBench::processSeconds;
using StreamEngineBench::threadTimes;

constexpr double liveSeconds = 60;
// The encoders, the part writer and the publisher settle before the minute is measured.
constexpr double settleSeconds = 5;
// The program pictures the floor encodes: 10 s of them.
constexpr int floorPictures = 300;
// The recorder's libx264 threads up to full HD.
constexpr int recorderThreads = 4;
// A laptop's processors.
constexpr int laptopProcessors = 4;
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

// The load average over the last minute.
double lastMinuteLoad() {
  double load = 0;
  if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(file, "%lf", &load) != 1) load = 0;
    std::fclose(file);
  }
  return load;
}

// Keeps the next pictures of the program, runs the service until they are all there, and lets
// them go from the bus again.
std::shared_ptr<ProgramCapture> captureProgram(ServicePipeline& pipeline) {
  const StreamBase::CanvasSize canvas = StreamBase::CanvasSize::hd;
  auto capture = std::make_shared<ProgramCapture>(canvas.width, canvas.height, floorPictures);
  const OutputKit::ProgramBus::Token token = pipeline.engine().bus().attach(capture);
  pipeline.runUntil([&] { return capture->full(); }, 2 * floorPictures / 30.0);
  pipeline.engine().bus().detach(token);
  return capture;
}

// The recorder's and the stream's libx264 settings at the program's size.
double floorCores(const ProgramCapture& pictures, const OutputKit::Recorder::Settings& recorder) {
  const EncodeSettings recording{
      recorder.videoBitRate.value_or(recorder.quality.videoBitRate(1080)), 1, recorderThreads,
      false};
  const EncodeSettings stream{OutputKit::StreamQuality::standard.videoBitRate(),
                              OutputKit::VideoEncoder::bufferSeconds,
                              OutputKit::VideoEncoder::threads({pictures.width(), pictures.height()}),
                              true};
  return StreamEngineBench::encodeFloorCores(pictures, recording, stream);
}

// `processors`: the processors the service and the load are kept to; 0 for all.
void runWholeService(benchmark::State& state, bool loaded, int processors = 0) {
  std::optional<ProcessorLimit> limit;
  if (processors > 0) {
    limit.emplace(processors);
    if (!limit->applied()) {
      const std::string why = "this machine lets the benchmark use " +
                              std::to_string(limit->available()) + " processors, fewer than " +
                              std::to_string(processors);
      state.SkipWithError(why.c_str());
      return;
    }
  }
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<CpuStress> stress;
    if (loaded) {
      stress.emplace(limit ? limit->list() : std::string());
      if (!stress->running()) {
        state.SkipWithError("stress-ng did not start");
        break;
      }
      state.counters["stress_workers"] = stress->workers();
      if (limit) state.counters["processors"] = processors;
    }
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
    if (stress && !stress->running()) {
      state.SkipWithError("stress-ng ended early");
      break;
    }
    state.ResumeTiming();

    const OutputKit::StreamStatus streamBefore = pipeline.runner().streamOutput()->status();
    const OutputKit::Recorder::Status recorderBefore = pipeline.runner().recorder()->status();
    const RenderKit::RenderStats statsBefore = pipeline.engine().renderer().stats();
    const std::int64_t lateBefore = statsBefore.late;
    const std::int64_t poolEmptyBefore = statsBefore.poolEmpty;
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
    state.counters["render_pool_empty"] = static_cast<double>(stats.poolEmpty - poolEmptyBefore);
    state.counters["stream_dropped"] =
        static_cast<double>(stream.droppedBeforeEncoder - streamBefore.droppedBeforeEncoder);
    state.counters["recorder_dropped"] =
        static_cast<double>(recorder.droppedPictures - recorderBefore.droppedPictures);
    state.counters["load_1min"] = lastMinuteLoad();

    const std::shared_ptr<ProgramCapture> pictures = captureProgram(pipeline);
    const OutputKit::Recorder::Settings recorderSettings = pipeline.runner().recorder()->settings();
    if (!pipeline.end()) state.SkipWithError("the service did not end within 30 s");
    const double floor = floorCores(*pictures, recorderSettings);
    state.counters["floor_cores"] = floor;
    state.counters["cores_over_floor"] = cpu / wall / floor;
    state.ResumeTiming();
  }
}

void BM_WholeService1080p30(benchmark::State& state) { runWholeService(state, false); }
void BM_WholeService1080p30Loaded(benchmark::State& state) { runWholeService(state, true); }
void BM_WholeService1080p30LoadedOn4(benchmark::State& state) {
  runWholeService(state, true, laptopProcessors);
}

// One live minute a repetition, three repetitions.
void aMinuteLive(benchmark::internal::Benchmark* run) {
  run->Unit(benchmark::kSecond)
      ->Iterations(1)
      ->Repetitions(3)
      ->UseRealTime()
      ->ComputeStatistics("p99", p99);
}
BENCHMARK(BM_WholeService1080p30)->Apply(aMinuteLive);
BENCHMARK(BM_WholeService1080p30Loaded)->Apply(aMinuteLive);
BENCHMARK(BM_WholeService1080p30LoadedOn4)->Apply(aMinuteLive);

}  // namespace
