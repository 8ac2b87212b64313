// The stream output's intake on the render thread with two encoder sessions (1080p and 720p):
// a picture is counted for each session and handed over through its ring. The sessions'
// encoders answer at once without a packet, so that the rings drain as they go and the figure
// is the intake's own, not libx264's.
#include <benchmark/benchmark.h>

#include <memory>

#include "OutputKit/Stream/StreamOutput.h"
#include "Percentile.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Time/HostClock.h"

namespace {

class AnsweringEncoder final : public OutputKit::PictureEncoder {
 public:
  explicit AnsweringEncoder(OutputKit::VideoEncoder::Output output) : output_(std::move(output)) {}
  void encode(const StreamBase::VideoFrame&, bool) override { output_(std::nullopt, nullptr); }
  void complete() override {}
  void setBitRate(std::int64_t) override {}
  bool usesHardware() const override { return false; }
  bool broken() const override { return false; }

 private:
  OutputKit::VideoEncoder::Output output_;
};

void streamOutputVideo(benchmark::State& state) {
  OutputKit::StreamOutput::Wiring wiring;
  wiring.encoders = [](StreamBase::CanvasSize, std::int64_t, bool,
                       OutputKit::VideoEncoder::Output output)
      -> tl::expected<std::unique_ptr<OutputKit::PictureEncoder>,
                      OutputKit::VideoEncoder::Failure> {
    return std::make_unique<AnsweringEncoder>(std::move(output));
  };
  wiring.monitors = {};
  OutputKit::StreamOutput output(
      OutputKit::StreamOutput::Settings(OutputKit::StreamQuality::standard),
      OutputKit::StreamKeys::memory({{"a", "k"}, {"b", "k"}}), nullptr, std::move(wiring));
  // Nothing listens at port 1 of the loopback: the links keep trying, which costs the render
  // thread nothing.
  OutputKit::StreamService large("a", "A", "rtmp://127.0.0.1:1/live", std::nullopt, false);
  OutputKit::StreamService small("b", "B", "rtmp://127.0.0.1:1/live", std::nullopt, false);
  small.largestSize = OutputKit::OutputSize::p720;
  (void)output.start({large, small}, {}, StreamBase::CanvasSize(1920, 1080));
  const StreamBase::VideoFrame frame{
      Platform::PixelBuffer::make(1920, 1080, StreamBase::VideoFrame::pictureFormat),
      Platform::HostClock::now()};
  for (auto _ : state) output.video(frame);
  output.stopAndWait(5);
}
BENCHMARK(streamOutputVideo)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(20)
    ->ComputeStatistics("p99", p99);

}  // namespace
