// The stream output's intake on the render thread with two encoder sessions (1080p and 720p):
// a picture is counted for each session and handed over through its ring. The sessions'
// encoders answer at once without a packet, so that the rings drain as they go and the figure
// is the intake's own, not libx264's. `streamOutputVideo` calls as fast as it can, so that most
// pictures find the sessions still busy; `streamOutputVideoToIdleSessions` hands each picture
// to sessions that have answered the one before, as at 30 pictures a second, and times each
// call (median and 99th percentile of the single calls).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "OutputKit/Stream/StreamOutput.h"
#include "Percentile.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Time/HostClock.h"

namespace {

class AnsweringEncoder final : public OutputKit::PictureEncoder {
 public:
  AnsweringEncoder(OutputKit::VideoEncoder::Output output, std::atomic<std::int64_t>& answered)
      : output_(std::move(output)), answered_(answered) {}
  void encode(const StreamBase::VideoFrame&, bool) override {
    output_(std::nullopt, nullptr);
    ++answered_;
  }
  void complete() override {}
  void setBitRate(std::int64_t) override {}
  bool usesHardware() const override { return false; }
  bool broken() const override { return false; }

 private:
  OutputKit::VideoEncoder::Output output_;
  std::atomic<std::int64_t>& answered_;
};

// A started stream output with a 1080p and a 720p destination whose encoders count what they
// answer.
std::unique_ptr<OutputKit::StreamOutput> twoSessions(std::atomic<std::int64_t>& answered) {
  OutputKit::StreamOutput::Wiring wiring;
  wiring.encoders = [&answered](StreamBase::CanvasSize, std::int64_t, bool,
                                OutputKit::VideoEncoder::Output output)
      -> tl::expected<std::unique_ptr<OutputKit::PictureEncoder>,
                      OutputKit::VideoEncoder::Failure> {
    return std::make_unique<AnsweringEncoder>(std::move(output), answered);
  };
  wiring.monitors = {};
  auto output = std::make_unique<OutputKit::StreamOutput>(
      OutputKit::StreamOutput::Settings(OutputKit::StreamQuality::standard),
      OutputKit::StreamKeys::memory({{"a", "k"}, {"b", "k"}}), nullptr, std::move(wiring));
  // Nothing listens at port 1 of the loopback: the links keep trying, which costs the render
  // thread nothing.
  OutputKit::StreamService large("a", "A", "rtmp://127.0.0.1:1/live", std::nullopt, false);
  OutputKit::StreamService small("b", "B", "rtmp://127.0.0.1:1/live", std::nullopt, false);
  small.largestSize = OutputKit::OutputSize::p720;
  (void)output->start({large, small}, {}, StreamBase::CanvasSize(1920, 1080));
  return output;
}

const StreamBase::VideoFrame& picture() {
  static const StreamBase::VideoFrame frame{
      Platform::PixelBuffer::make(1920, 1080, StreamBase::VideoFrame::pictureFormat),
      Platform::HostClock::now()};
  return frame;
}

void streamOutputVideo(benchmark::State& state) {
  std::atomic<std::int64_t> answered{0};
  const auto output = twoSessions(answered);
  for (auto _ : state) output->video(picture());
  output->stopAndWait(5);
}

void streamOutputVideoToIdleSessions(benchmark::State& state) {
  std::atomic<std::int64_t> answered{0};
  const auto output = twoSessions(answered);
  std::vector<double> microseconds;
  std::int64_t handed = 0;
  for (auto _ : state) {
    // Untimed: both sessions have answered every picture before.
    while (answered.load() < handed) std::this_thread::yield();
    const auto began = std::chrono::steady_clock::now();
    output->video(picture());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    state.SetIterationTime(took.count());
    microseconds.push_back(took.count() * 1e6);
    handed += 2;
  }
  output->stopAndWait(5);
  std::ranges::sort(microseconds);
  if (microseconds.empty()) return;
  const auto at = [&](std::size_t percent) {
    return microseconds[std::min(microseconds.size() * percent / 100, microseconds.size() - 1)];
  };
  state.counters["median_us"] = at(50);
  state.counters["p99_us"] = at(99);
}
BENCHMARK(streamOutputVideo)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(20)
    ->ComputeStatistics("p99", p99);
BENCHMARK(streamOutputVideoToIdleSessions)
    ->Unit(benchmark::kNanosecond)
    ->UseManualTime()
    ->Iterations(20'000)
    ->Repetitions(5)
    ->ComputeStatistics("p99", p99);

}  // namespace
