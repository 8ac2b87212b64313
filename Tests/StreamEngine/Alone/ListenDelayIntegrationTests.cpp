// The operator hears the program's tone on a private PulseAudio daemon's null sink exactly the
// listen delay after the tone began. It plays and records in real time through short buffers,
// so it runs alone: tests beside it move both recordings' timing by tens of milliseconds.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <thread>

#include "Platform/Audio/SoundServer.h"
#include "Platform/Time/HostClock.h"
#include "StreamEngine/Listen/ListenDevice.h"
#include "StudioInputs.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"
#include "TimedRecording.h"

namespace {

using namespace EngineFixtures;
using StreamEngine::ListenDevice;

class ListenDelayTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(daemon.failure(), ""); }

  TestSupport::PulseAudioDaemon daemon{"tessary_listen", 48000};
};

// Waits, for 10 s at most, until the condition holds; whether it did.
template <class Condition>
bool waitUntil(Condition&& condition) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return condition();
}

// How late a recording of the null sink's monitor places a tone that the playback device was
// told is heard at a moment: the way from the device to the recording takes its own time, which
// the listen delay is measured past. The tone begins half a second after the device's first
// pull: a null sink may wait up to its longest latency (2 s) before it first asks for sound.
double recordingLag(const TestSupport::PulseAudioDaemon& daemon) {
  Platform::PlaybackDevice::Request request;
  request.server = daemon.server();
  request.output = daemon.sink();
  auto opened = Platform::PlaybackDevice::open(request);
  EXPECT_TRUE(opened.has_value());
  if (!opened) return 0;
  std::atomic<double> onset = std::numeric_limits<double>::infinity();
  const double rate = (*opened)->sampleRate();
  (*opened)->start([&onset, rate](std::span<float> frames, const Platform::MediaTime& heardAt) {
    if (!std::isfinite(onset.load())) onset = heardAt.seconds() + 0.5;
    for (std::size_t i = 0; 2 * i < frames.size(); ++i) {
      const double t = heardAt.seconds() + static_cast<double>(i) / rate;
      frames[2 * i] = frames[2 * i + 1] =
          t < onset ? 0.0f : 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 1000 * t));
    }
  });
  EXPECT_TRUE(waitUntil([&] { return std::isfinite(onset.load()); })) << "never pulled";
  const auto recording = TimedRecording::record(daemon.server(), daemon.monitor(), 48000, 1.5);
  (*opened)->stop();
  EXPECT_EQ(recording.failure, "");
  const auto heard = recording.onset(0.1f);
  EXPECT_TRUE(heard.has_value());
  return heard ? *heard - onset : 0;
}

TEST_F(ListenDelayTest, TheToneIsHeardTheListenDelayAfterItBegan) {
  const double lag = recordingLag(daemon);
  Platform::ManualMainQueue main;
  FakeThermalSource thermal;
  StreamEngine::StreamEngine::Settings settings;
  settings.soundServer = daemon.server();
  const auto onset = std::make_shared<std::atomic<double>>(std::numeric_limits<double>::infinity());
  StreamEngine::StreamEngine engine(
      settings, churchSources(), {StreamBase::Gain::unity, {}},
      std::make_shared<InputKit::GraphicsDrawer>(std::nullopt, std::nullopt, std::nullopt),
      std::make_shared<RenderKit::CpuBackend>(),
      [onset](std::shared_ptr<SoundKit::SoundEngine> sound) {
        return std::make_shared<StudioInputs>(std::move(sound), onset);
      },
      StreamEngine::StreamEngine::Tickers::host(), RenderKit::RenderClock::system(), main, thermal);
  engine.apply({}, {}, mixOf({{mic, 1}}), std::nullopt);
  main.runUntilIdle();
  engine.start();
  auto opened = ListenDevice::open(daemon.sink(), daemon.server());
  ASSERT_TRUE(opened.has_value()) << opened.error().sentence;
  ListenDevice& device = **opened;
  engine.listen(device.output(), SoundKit::ListenChoice::program(), 1);
  const double delay = engine.monitorDelay();
  EXPECT_NEAR(delay, device.output()->delay, 1e-12);
  // The listen output stores sound once the device has pulled; the tone begins after that.
  ASSERT_TRUE(waitUntil([&] { return device.output()->store().written.now() > 0; }));
  onset->store(Platform::HostClock::now().seconds() + 0.5);

  const auto recording = TimedRecording::record(daemon.server(), daemon.monitor(), 48000, 1.5);
  ASSERT_EQ(recording.failure, "");
  device.stop();
  // The engine's own listen device, which replaces the output listened to, goes with it.
  const auto listening = engine.startListening(SoundKit::ListenChoice::program(), 1, daemon.sink());
  ASSERT_TRUE(listening.has_value()) << listening.error().sentence;
  EXPECT_NE(engine.monitorDelay(), 0);
  engine.shutdown();
  EXPECT_FALSE(engine.hasListenDevice());

  const auto heard = recording.onset(0.1f);
  ASSERT_TRUE(heard.has_value()) << "the tone never arrived";
  // Measured past the way to the recording, the tone is heard the listen delay after it began.
  EXPECT_NEAR(*heard - onset->load() - lag, delay, 0.02);
}

}  // namespace
