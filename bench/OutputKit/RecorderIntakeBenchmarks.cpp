// The recorder's intake on the render and mix threads: a picture and a sound block are each
// counted and handed over through a ring, with the recorder's queue held (the rings full, so
// the intake counts and drops) and with the queue draining as it goes (each hand-over may wake
// it). The budget is a microsecond.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>

#include "OutputKit/Recorder/Recorder.h"
#include "Percentile.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Time/HostClock.h"

namespace {

// A part that holds the recorder's queue inside its first picture until it is let go, so that
// the intake meets a busy queue and its rings fill to their limits and stay there.
class HoldingPart final : public OutputKit::RecordingPart {
 public:
  struct Hold {
    std::mutex mutex;
    std::condition_variable changed;
    bool held = true;
  };
  HoldingPart(std::shared_ptr<Hold> hold, std::filesystem::path url, Platform::MediaTime start)
      : hold_(std::move(hold)), url_(std::move(url)), start_(start) {}

  void append(const StreamBase::VideoFrame&) override {
    std::unique_lock lock(hold_->mutex);
    hold_->changed.wait(lock, [&] { return !hold_->held; });
  }
  void append(std::span<const float>, const Platform::MediaTime&) override {}
  void finish(OutputKit::PartWriter::Completion completion) override { completion(true); }
  std::optional<Platform::Failure> failure() const override { return std::nullopt; }
  const std::filesystem::path& url() const override { return url_; }
  const Platform::MediaTime& start() const override { return start_; }
  const std::optional<Platform::MediaTime>& end() const override { return end_; }
  void setEnd(const Platform::MediaTime& end) override { end_ = end; }
  int droppedPictures() const override { return 0; }
  int lateSound() const override { return 0; }
  double seconds() const override { return 0; }

 private:
  std::shared_ptr<Hold> hold_;
  std::filesystem::path url_;
  Platform::MediaTime start_;
  std::optional<Platform::MediaTime> end_;
};

struct BusyRecorder {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "tessary-recorder-benchmark";
  std::shared_ptr<HoldingPart::Hold> hold = std::make_shared<HoldingPart::Hold>();
  std::unique_ptr<OutputKit::Recorder> recorder;

  explicit BusyRecorder(bool held) {
    hold->held = held;
    OutputKit::Recorder::Settings settings(folder, OutputKit::RecordingQuality::high,
                                           OutputKit::SoundQuality::high);
    settings.reserved = 0;
    OutputKit::Recorder::Environment environment;
    environment.makePart = [this](const std::filesystem::path& url, OutputKit::PartWriter::Size,
                                  const Platform::MediaTime& start,
                                  const OutputKit::PartWriter::Settings&)
        -> Platform::Expected<std::unique_ptr<OutputKit::RecordingPart>> {
      return std::make_unique<HoldingPart>(hold, url, start);
    };
    environment.stayAwake = [](const std::string&) { return std::shared_ptr<void>(); };
    recorder = std::make_unique<OutputKit::Recorder>(settings, nullptr, std::move(environment));
    (void)recorder->start("Benchmark", 1, Platform::Date::now());
  }
  ~BusyRecorder() {
    {
      std::lock_guard lock(hold->mutex);
      hold->held = false;
    }
    hold->changed.notify_all();
    recorder.reset();
    std::filesystem::remove_all(folder);
  }
};

void recorderVideo(benchmark::State& state) {
  BusyRecorder busy(state.range(0) == 1);
  const StreamBase::VideoFrame frame{
      Platform::PixelBuffer::make(1920, 1080, StreamBase::VideoFrame::pictureFormat),
      Platform::HostClock::now()};
  for (auto _ : state) busy.recorder->video(frame);
}
BENCHMARK(recorderVideo)
    ->ArgName("held")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(20)
    ->ComputeStatistics("p99", p99);

void recorderAudio(benchmark::State& state) {
  BusyRecorder busy(state.range(0) == 1);
  const StreamBase::AudioBlock block = StreamBase::AudioBlock::silence(Platform::HostClock::now());
  for (auto _ : state) busy.recorder->audio(block);
}
BENCHMARK(recorderAudio)
    ->ArgName("held")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(20)
    ->ComputeStatistics("p99", p99);

}  // namespace
