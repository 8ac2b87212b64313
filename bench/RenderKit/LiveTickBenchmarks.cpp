// One whole live tick of the renderer on the processor backend, as the render thread runs it 30
// times a second: taking up the newest plan, composing it, drawing it into a 1920 × 1080 '420v'
// programme picture with grain and delivering it to a sink. The budget is the frame period,
// 33 ms; the drawing should leave most of it free. Each list is timed with its plan steady and
// with a new plan handed over before every tick.
//
// The figures are the median and the 99th percentile of the ticks (counters "median_ms" and
// "p99_ms"), next to Google Benchmark's mean, and the same for the processor time of the
// thread that runs them ("cpu_median_ms", "cpu_p99_ms"), which on a shared machine leaves out
// the time other programs took the processor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

#include "Platform/Time/HostClock.h"
#include "RenderKit/Drawing/CpuBackend.h"
#include "RenderKit/Frames/PixelBuffers.h"
#include "RenderKit/Rendering/Renderer.h"
#include "StreamBase/ManualTicker.h"

namespace {

using Platform::MediaTime;
using StreamBase::Draw;
using StreamBase::InputKey;
using StreamBase::PixelRect;
using StreamBase::RenderPlan;
using StreamBase::RenderTarget;

// Stands in for the inputs' drawer of graphics, which is not part of this module: a lower
// third's band, white at 80 % over a darker strip.
class FakeLowerThirdDrawer final : public StreamBase::GraphicDrawer {
 public:
  StreamBase::GraphicLook look(const StreamBase::Graphic&, const StreamBase::FrameTime&) override {
    return {0, std::nullopt};
  }
  void prepare(const std::vector<StreamBase::Graphic>&, StreamBase::CanvasSize) override {}
  Platform::PixelBuffer::Ref draw(const StreamBase::Graphic&, std::int64_t, std::int64_t width,
                                  std::int64_t height, StreamBase::CanvasSize) override {
    auto pixels = RenderKit::PixelBuffers::make(width, height, Platform::PixelFormat::bgra);
    if (!pixels) return nullptr;
    const Platform::PixelPlane& plane = pixels->plane(0);
    for (std::int64_t row = 0; row < plane.rows; ++row) {
      const std::uint8_t level = row < plane.rows / 2 ? 204 : 64;
      std::memset(plane.data + row * static_cast<std::int64_t>(plane.bytesPerRow), level,
                  static_cast<std::size_t>(width) * 4);
    }
    return pixels;
  }
};

const InputKey camera{StreamBase::SourceID("camera"), 1};
const InputKey wide{StreamBase::SourceID("wide"), 1};
const InputKey pulpit{StreamBase::SourceID("pulpit"), 1};

Draw drawOf(StreamBase::DrawSource source, PixelRect box) {
  return Draw{std::move(source), box, std::nullopt, StreamBase::Fit::fill,
              std::nullopt,      1.0, std::nullopt, false};
}

Draw lowerThird(double x) {
  return drawOf(StreamBase::Graphic(StreamBase::GraphicContent::Words{"Welcome", 1, 1, 1, 40},
                                    StreamBase::PixelSize{960, 160}),
                {x, 860, 960, 160});
}

// A picture-in-picture side: one 1280 × 720 picture over the canvas, the other a third as wide
// in the top right corner, and the lower third.
std::vector<Draw> pictureInPicture(const InputKey& full, const InputKey& inset, double x) {
  return {drawOf(full, {0, 0, 1920, 1080}), drawOf(inset, {1220, 60, 640, 360}), lowerThird(x)};
}

enum class List { cameraWithLowerThird, pictureInPicture, dissolve };

RenderPlan planOf(List list, double x) {
  RenderPlan plan;
  switch (list) {
    case List::cameraWithLowerThird:
      plan.draws = {drawOf(camera, {0, 0, 1920, 1080}), lowerThird(x)};
      break;
    case List::pictureInPicture:
      plan.draws = pictureInPicture(wide, pulpit, x);
      break;
    case List::dissolve:
      // A fade so long that every tick timed falls in its middle.
      plan.draws = pictureInPicture(pulpit, wide, x);
      plan.transition = StreamBase::Transition{
          pictureInPicture(wide, pulpit, x), {}, Platform::HostClock::now().advanced(-5e5), 1e6};
      break;
  }
  return plan;
}

Platform::PixelBuffer::Ref picture(std::int64_t width, std::int64_t height, std::uint8_t shade) {
  auto pixels =
      RenderKit::PixelBuffers::make(width, height, Platform::PixelFormat::yuv420VideoRange);
  for (int index = 0; index < pixels->planeCount(); ++index) {
    const Platform::PixelPlane& plane = pixels->plane(index);
    for (std::int64_t row = 0; row < plane.rows; ++row) {
      std::uint8_t* line = plane.data + row * static_cast<std::int64_t>(plane.bytesPerRow);
      for (std::size_t x = 0; x < plane.bytesPerRow; ++x) {
        line[x] = static_cast<std::uint8_t>(
            index == 0 ? 16 + (x + static_cast<std::size_t>(row) + shade) % 220 : 128 + (x % 16));
      }
    }
  }
  return pixels;
}

// The processor time of this thread, which runs the ticks.
double threadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double percentile(std::vector<double> ticks, double share) {
  std::sort(ticks.begin(), ticks.end());
  const auto at = std::min(static_cast<std::size_t>(static_cast<double>(ticks.size()) * share),
                           ticks.size() - 1);
  return ticks[at];
}

void liveTick(benchmark::State& state, List list) {
  const bool newPlans = state.range(0) != 0;
  const MediaTime epoch = Platform::HostClock::now();
  auto ticker = std::make_shared<StreamBase::ManualTicker>(epoch);
  auto drawer = std::make_shared<FakeLowerThirdDrawer>();
  RenderKit::Renderer::Settings settings;
  settings.realTime = false;
  RenderKit::Renderer renderer(StreamBase::CanvasSize::hd, StreamBase::FrameCadence::fps30, ticker,
                               std::make_shared<RenderKit::CpuBackend>(), drawer, settings);
  const MediaTime now = Platform::HostClock::now();
  renderer.video({picture(1920, 1080, 0), now}, camera);
  renderer.video({picture(1280, 720, 40), now}, wide);
  renderer.video({picture(1280, 720, 90), now}, pulpit);
  std::int64_t delivered = 0;
  renderer.attach(RenderTarget::live(), 0,
                  [&delivered](const StreamBase::VideoFrame&) { ++delivered; });

  const RenderPlan plans[] = {planOf(list, 480), planOf(list, 500)};
  renderer.setPlan(plans[0], RenderTarget::live());
  renderer.start(true);
  // The lower third is drawn on the graphics queue, then the plan is taken up and drawn once
  // off air; the ticks timed find all of that done.
  while (renderer.stats().warmed == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Ticks are timed from the present on, as they would be on the clock: none of them is late.
  ticker->skip(StreamBase::FrameCadence::fps30.frame(Platform::HostClock::now(), epoch) + 1);
  for (int k = 0; k < 30; ++k) ticker->advance(1);

  std::vector<double> ticks;
  std::vector<double> processor;
  ticks.reserve(100000);
  processor.reserve(100000);
  std::size_t plan = 0;
  for (auto _ : state) {
    if (newPlans) {
      state.PauseTiming();
      renderer.setPlan(plans[++plan % 2], RenderTarget::live());
      state.ResumeTiming();
    }
    const double startProcessor = threadMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    ticker->advance(1);
    const auto end = std::chrono::steady_clock::now();
    processor.push_back(threadMilliseconds() - startProcessor);
    ticks.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  renderer.stop();
  if (ticks.empty()) return;
  state.counters["median_ms"] = percentile(ticks, 0.5);
  state.counters["p99_ms"] = percentile(ticks, 0.99);
  state.counters["cpu_median_ms"] = percentile(processor, 0.5);
  state.counters["cpu_p99_ms"] = percentile(processor, 0.99);
  const RenderKit::RenderStats stats = renderer.stats();
  state.counters["repeated"] = static_cast<double>(stats.repeated);
  if (delivered == 0) state.SkipWithError("no picture was delivered");
}

BENCHMARK_CAPTURE(liveTick, cameraWithLowerThird, List::cameraWithLowerThird)
    ->ArgName("newPlanEachTick")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(liveTick, pictureInPictureWithLowerThird, List::pictureInPicture)
    ->ArgName("newPlanEachTick")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(liveTick, dissolveHalfway, List::dissolve)
    ->ArgName("newPlanEachTick")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
