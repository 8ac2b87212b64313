// The listen output played for real: the sound engine's mix loop on the host ticker's thread
// mixes a tone, the playback device pulls it into a PulseAudio null sink on its own thread, and
// the sink's monitor records what an operator would hear.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

#include "Platform/Audio/PlaybackDevice.h"
#include "Platform/Time/HostClock.h"
#include "SoundKit/Engine/SoundEngine.h"
#include "SoundKit/SyntheticInput.h"
#include "StreamBase/HostTicker.h"
#include "Support/PulseAudio/MonitorRecording.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"
#include "Support/RealTimeHolds.h"

namespace {

using Platform::MediaTime;
using SoundKit::AudioFormat;
using SoundKit::SoundEngine;
using StreamBase::InputKey;
using StreamBase::SourceID;

class ListenDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(daemon_.failure(), ""); }
  TestSupport::PulseAudioDaemon daemon_{"tessary_listen", 44100};
};

TEST_F(ListenDeviceTest, AnOperatorHearsTheMixedToneOnARealOutput) {
  Platform::PlaybackDevice::Request request;
  request.server = daemon_.server();
  request.output = daemon_.sink();
  auto opened = Platform::PlaybackDevice::open(request);
  ASSERT_TRUE(opened) << opened.error().sentence;
  Platform::PlaybackDevice& device = **opened;
  ASSERT_EQ(device.sampleRate(), 44100);
  // As the listen device asks: the output's latency and a margin, at most half a second.
  auto output = std::make_shared<SoundKit::ListenOutput>(device.sampleRate(),
                                                         std::min(device.latency() + 0.06, 0.5));

  const InputKey tone(SourceID("tone"), 0);
  SoundEngine engine(SoundKit::SoundSettings{StreamBase::Gain::unity, {}});
  SoundKitTests::SyntheticInput input(
      engine.ring(tone, AudioFormat(48000, 2, AudioFormat::Clock::host)),
      [](double t, int) {
        return static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 1000 * t));
      },
      Platform::HostClock::now().seconds() - 0.5);
  StreamBase::MixPlan plan;
  plan.gains.emplace(tone, StreamBase::Gain::unity);
  engine.setPlan(plan);
  engine.attachListen(output);

  // The mix loop on a real-time thread, as the engine's: on each tick the input has delivered
  // up to the tick's time, and every block that fell due is mixed.
  StreamBase::HostTicker ticker(true);
  std::optional<std::int64_t> handled;
  ticker.start(StreamBase::AudioBlock::cadence, [&](std::int64_t tick, const MediaTime& time) {
    input.deliverUntil(time.seconds());
    for (const MediaTime& block : SoundEngine::stamps(tick, time, handled)) engine.render(block);
    handled = tick;
  });
  device.start([&](std::span<float> interleaved, const MediaTime& heardAt) {
    output->pull(interleaved, heardAt);
  });

  // After the listen delay the tone plays on, 50 ms after 50 ms, on both channels at its own
  // level; its pitch may move only as far as following the device's clock moves it (0.5 %).
  // The first recording covers the delay; its second half must play so. A machine too busy to
  // let the mix, the device or the sound server keep up can leave a gap in a second: such a
  // second is not steady, and later seconds are recorded, for up to a minute.
  const std::size_t window = 2205;
  // Rising zero crossings a second over the second half.
  const auto pitchOf = [&](const TestSupport::MonitorRecording& recording) {
    const std::size_t frames = recording.samples.size() / 2;
    int crossings = 0;
    for (std::size_t i = frames / 2 + 1; i < frames; ++i) {
      if (recording.samples[2 * (i - 1)] < 0 && recording.samples[2 * i] >= 0) ++crossings;
    }
    return crossings / (static_cast<double>(frames - frames / 2) / daemon_.rate());
  };
  // Whether each 50 ms of the second half (or, with `anyWindow`, at least one) carries the tone
  // at its level on both channels.
  const auto atLevel = [&](const TestSupport::MonitorRecording& recording, bool anyWindow) {
    const std::size_t frames = recording.samples.size() / 2;
    if (frames < 2 * window) return false;
    for (std::size_t first = frames / 2; first + window <= frames; first += window) {
      bool both = true;
      for (int channel : {0, 1}) {
        both = both &&
               std::abs(recording.amplitude(channel, 1000, first, first + window) - 0.5) <= 0.03;
      }
      if (both == anyWindow) return anyWindow;
    }
    return !anyWindow;
  };
  // Under the thread sanitizer the mix cannot keep up in real time, so only the tone's arrival
  // at its level is checked there.
  const auto steady = [&](const TestSupport::MonitorRecording& recording) {
    if (!TestSupport::realTimeHolds) return atLevel(recording, true);
    return atLevel(recording, false) && std::abs(pitchOf(recording) - 1000) <= 6;
  };
  TestSupport::MonitorRecording recording;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  do {
    recording = TestSupport::MonitorRecording::record(daemon_.server(), daemon_.monitor(),
                                                      daemon_.rate(), 2.0);
    ASSERT_EQ(recording.failure, "");
  } while (!steady(recording) && std::chrono::steady_clock::now() < giveUp);
  device.stop();
  ticker.stop();
  ticker.join();

  if (TestSupport::realTimeHolds) {
    const std::size_t frames = recording.samples.size() / 2;
    for (std::size_t first = frames / 2; first + window <= frames; first += window) {
      EXPECT_NEAR(recording.amplitude(0, 1000, first, first + window), 0.5, 0.03) << first;
      EXPECT_NEAR(recording.amplitude(1, 1000, first, first + window), 0.5, 0.03) << first;
    }
    EXPECT_NEAR(pitchOf(recording), 1000, 6);
  } else {
    EXPECT_TRUE(atLevel(recording, true));
  }
  EXPECT_TRUE(output->head().started);
}

}  // namespace
