// The live pipeline at its real speed: the test picture and a test tone go through the input
// runtime, the tap, the compositor and the sound engine to the program bus on the studio's own
// host tickers. The test program fails any allocation inside a real-time section, so the render
// tick (with the bus and a counting sink) and the mix tick are checked to allocate nothing as
// they run.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "Platform/Time/HostClock.h"
#include "StudioInputs.h"
#include "Support/LogCapture.h"
#include "Support/RealTimeHolds.h"

namespace {

using namespace EngineFixtures;

// Counts what reaches the bus, on the render and the mix thread, with atomics only.
struct CountingSink final : StreamBase::ProgramSink {
  std::atomic<std::int64_t> frames{0};
  std::atomic<std::int64_t> blocks{0};
  std::atomic<std::int64_t> loudBlocks{0};
  std::atomic<int> lastLuma{-1};
  std::atomic<std::int64_t> lumaChanges{0};

  void video(const StreamBase::VideoFrame& frame) override {
    frames.fetch_add(1);
    const Platform::PixelPlane& y = frame.pixels->plane(0);
    const int luma = y.data[(y.rows / 2) * static_cast<std::int64_t>(y.bytesPerRow) + y.width / 2];
    if (lastLuma.exchange(luma) != luma) lumaChanges.fetch_add(1);
  }
  void audio(const StreamBase::AudioBlock& block) override {
    blocks.fetch_add(1);
    float peak = 0;
    for (float sample : block.samples) peak = std::max(peak, std::abs(sample));
    if (peak > 0.1f) loudBlocks.fetch_add(1);
  }
};

TEST(StreamEngineAtSpeed, TheTestPictureAndToneReachTheBusAtTheirCadences) {
  Platform::ManualMainQueue main;
  FakeThermalSource thermal;
  StreamEngine::StreamEngine::Settings settings;
  settings.render.grain = false;
  std::shared_ptr<StudioInputs> inputs;
  StreamEngine::StreamEngine engine(
      settings, churchSources(), {StreamBase::Gain::unity, {}},
      std::make_shared<InputKit::GraphicsDrawer>(std::nullopt, std::nullopt, std::nullopt),
      std::make_shared<RenderKit::CpuBackend>(),
      [&inputs](std::shared_ptr<SoundKit::SoundEngine> sound) {
        inputs = std::make_shared<StudioInputs>(std::move(sound), 0);
        return inputs;
      },
      StreamEngine::StreamEngine::Tickers::host(), RenderKit::RenderClock::system(), main, thermal);
  auto counted = std::make_shared<CountingSink>();
  engine.bus().attach(counted);
  engine.apply(planOf({camA}), planOf({camB}), mixOf({{mic, 1}}), std::nullopt);
  main.runUntilIdle();
  engine.start();

  // Settle first: the inputs start, the compositor's pool fills.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  main.runUntilIdle();
  const TestSupport::LogCapture log;
  // Ten seconds at the cadences. A machine too busy to let the compositor keep up can drop
  // frames in a window; such a window is not steady, and later windows are counted, up to four.
  struct Window {
    double frameRate;
    double blockRate;
    double loudRate;
    std::int64_t changed;
  };
  const auto count = [&] {
    const double from = Platform::HostClock::now().seconds();
    const std::int64_t frames = counted->frames.load();
    const std::int64_t blocks = counted->blocks.load();
    const std::int64_t loud = counted->loudBlocks.load();
    const std::int64_t changes = counted->lumaChanges.load();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double seconds = Platform::HostClock::now().seconds() - from;
    return Window{static_cast<double>(counted->frames.load() - frames) / seconds,
                  static_cast<double>(counted->blocks.load() - blocks) / seconds,
                  static_cast<double>(counted->loudBlocks.load() - loud) / seconds,
                  counted->lumaChanges.load() - changes};
  };
  const auto steady = [](const Window& window) {
    return std::abs(window.frameRate - 30) <= 2 && std::abs(window.blockRate - 100) <= 1 &&
           std::abs(window.loudRate - 100) <= 1 && window.changed > 150;
  };
  Window window = count();
  for (int again = 0; again < 3 && TestSupport::realTimeHolds && !steady(window); ++again) {
    window = count();
  }
  const double frameRate = window.frameRate;
  const double blockRate = window.blockRate;
  const double loudRate = window.loudRate;
  const std::int64_t changed = window.changed;

  // Shutting down lets every input go within its bound.
  const auto closing = std::chrono::steady_clock::now();
  engine.shutdown();
  EXPECT_LT(std::chrono::steady_clock::now() - closing,
            std::chrono::duration<double>(StreamEngine::StreamEngine::inputWait + 0.5));
  ASSERT_EQ(inputs->tones.size(), 1u);
  EXPECT_FALSE(inputs->tones[0]->isRunning());

  if (TestSupport::realTimeHolds) {
    EXPECT_NEAR(frameRate, 30, 2);
    EXPECT_NEAR(blockRate, 100, 1);
    EXPECT_NEAR(loudRate, 100, 1) << "the tone is in every block";
    EXPECT_GT(changed, 150) << "the test picture steps every frame";
  } else {
    EXPECT_GT(frameRate, 1);
    EXPECT_GT(blockRate, 10);
    EXPECT_GT(loudRate, 1);
  }
  // A line now and then (real-time scheduling refused, say), never one a frame or a block:
  // fewer than ten in up to forty seconds.
  std::string lines;
  for (const auto& record : log.records()) lines += record.category + ": " + record.message + "\n";
  EXPECT_LT(log.records().size(), 10u) << lines;
}

}  // namespace
