// One program picture fanned out by the bus to 3 and to 8 sinks that only count it, as the
// recorder and the stream output do on the render thread. The budget is half a microsecond.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "OutputKit/Bus/ProgramBus.h"
#include "Percentile.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Time/MediaTime.h"

namespace {

class CountingSink final : public StreamBase::ProgramSink {
 public:
  void video(const StreamBase::VideoFrame& frame) override {
    ++pictures_;
    benchmark::DoNotOptimize(frame.pixels.get());
  }
  void audio(const StreamBase::AudioBlock&) override {}

 private:
  std::int64_t pictures_ = 0;
};

void fanOutOnePicture(benchmark::State& state) {
  OutputKit::ProgramBus bus;
  for (std::int64_t n = 0; n < state.range(0); ++n) bus.attach(std::make_shared<CountingSink>());
  const StreamBase::VideoFrame frame{
      Platform::PixelBuffer::make(1920, 1080, StreamBase::VideoFrame::pictureFormat),
      Platform::MediaTime::make(0, 30)};
  for (auto _ : state) bus.video(frame);
}
BENCHMARK(fanOutOnePicture)
    ->Arg(3)
    ->Arg(8)
    ->Unit(benchmark::kNanosecond)
    ->ComputeStatistics("p99", p99);

}  // namespace
