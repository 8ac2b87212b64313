#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "Platform/Audio/PlaybackDevice.h"
#include "Platform/Audio/SoundDeviceError.h"
#include "Platform/Time/HostClock.h"
#include "Support/PulseAudio/MonitorRecording.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"

namespace {

using Platform::MediaTime;
using Platform::PlaybackDevice;
using TestSupport::MonitorRecording;

class PlaybackDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(daemon_.failure(), ""); }

  PlaybackDevice::Request request(std::string output) const {
    PlaybackDevice::Request made;
    made.server = daemon_.server();
    made.output = std::move(output);
    return made;
  }

  TestSupport::PulseAudioDaemon daemon_{"tessary_playback", 44100};
};

TEST_F(PlaybackDeviceTest, OpensAnOutputAtItsOwnRate) {
  for (const std::string output : {"tessary_playback", ""}) {
    const auto opened = PlaybackDevice::open(request(output));
    ASSERT_TRUE(opened) << opened.error().sentence;
    ASSERT_NE(*opened, nullptr);
    EXPECT_EQ((*opened)->sampleRate(), 44100);
    EXPECT_GT((*opened)->latency(), 0.005);
    EXPECT_LT((*opened)->latency(), 0.2);
  }
}

TEST_F(PlaybackDeviceTest, SaysWhyItCannotOpen) {
  const auto missing = PlaybackDevice::open(request("nowhere"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().sentence, "There is no sound output named nowhere");
  EXPECT_EQ(missing.error().code, Platform::SoundDeviceError::noSuchOutput);

  PlaybackDevice::Request away = request("");
  away.server = "unix:/nonexistent/tessary/native";
  const auto unreachable = PlaybackDevice::open(away);
  ASSERT_FALSE(unreachable);
  EXPECT_EQ(unreachable.error().sentence.rfind("The sound server cannot be reached: ", 0), 0u)
      << unreachable.error().sentence;
  EXPECT_EQ(unreachable.error().code, Platform::SoundDeviceError::serverUnreachable);
}

// The device pulls a 440 Hz tone on its own thread: each pull is heard later than it is made,
// one pull's length after the one before, and the output's monitor records the tone.
TEST_F(PlaybackDeviceTest, PullsFramesOnItsThreadUntilStopped) {
  auto opened = PlaybackDevice::open(request("tessary_playback"));
  ASSERT_TRUE(opened) << opened.error().sentence;
  PlaybackDevice& device = **opened;
  const double rate = device.sampleRate();

  struct Pull {
    double madeAt;
    double heardAt;
    std::size_t frames;
  };
  std::vector<Pull> pulls(40000);
  std::atomic<std::size_t> count{0};
  std::atomic<std::int64_t> played{0};
  device.start([&](std::span<float> interleaved, const MediaTime& heardAt) {
    const std::size_t frames = interleaved.size() / 2;
    const std::int64_t first = played.load();
    for (std::size_t i = 0; i < frames; ++i) {
      const double t = static_cast<double>(first + static_cast<std::int64_t>(i)) / rate;
      interleaved[2 * i] = interleaved[2 * i + 1] =
          static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 440 * t));
    }
    played += static_cast<std::int64_t>(frames);
    const std::size_t n = count.load();
    if (n < pulls.size()) {
      pulls[n] = Pull{Platform::HostClock::now().seconds(), heardAt.seconds(), frames};
      count = n + 1;
    }
  });

  // Once the output plays steadily, each pull of the second half of a recorded second is heard
  // after it is made and right after the one before, and the monitor records the tone at its
  // level. A machine too busy to let the sound server keep up can make it run dry within a
  // second; such a second is not steady, and later seconds are recorded, for up to a minute.
  // The device reads the clock just before it calls the render, which reads it again: a pull
  // that finds the output's buffer just empty is heard at once, so its time of hearing may come
  // the moment between the readings before the render's own.
  constexpr double heardEarliest = 0.002;
  // Consecutive pulls are heard one right after the other, within what a listener of the
  // device takes for no gap at all.
  constexpr double seamless = 0.002;
  struct Second {
    MonitorRecording recording;
    std::size_t firstPull;
    std::size_t endPull;
  };
  const auto steady = [&](const Second& second) {
    if (second.endPull - second.firstPull < 10) return false;
    for (std::size_t i = second.firstPull; i + 1 < second.endPull; ++i) {
      const double gap = pulls[i + 1].heardAt - pulls[i].heardAt;
      if (std::abs(gap - static_cast<double>(pulls[i].frames) / rate) > seamless) return false;
      if (pulls[i].heardAt < pulls[i].madeAt - heardEarliest) return false;
    }
    const std::size_t frames = second.recording.samples.size() / 2;
    for (int channel : {0, 1}) {
      if (std::abs(second.recording.amplitude(channel, 440, frames / 2, frames) - 0.5) > 0.02) {
        return false;
      }
    }
    return true;
  };
  Second second;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  do {
    const std::size_t before = count.load();
    second.recording =
        MonitorRecording::record(daemon_.server(), daemon_.monitor(), static_cast<int>(rate), 1.0);
    second.endPull = count.load();
    second.firstPull = before + (second.endPull - before) / 2;
    ASSERT_EQ(second.recording.failure, "");
  } while (!steady(second) && std::chrono::steady_clock::now() < giveUp);
  device.stop();
  const std::size_t stoppedAt = count.load();

  // Every pull is heard within half a second of being made. One made after the stream ran dry
  // (late, on a busy machine) is placed where the server's playing has got to, so its first
  // frames fall in the past and are never heard; but not by more than that half second.
  ASSERT_GT(stoppedAt, 5u);
  for (std::size_t i = 0; i < stoppedAt; ++i) {
    EXPECT_LT(pulls[i].heardAt, pulls[i].madeAt + 0.5) << i;
    EXPECT_GT(pulls[i].heardAt, pulls[i].madeAt - 0.5) << i;
    EXPECT_LE(pulls[i].frames, static_cast<std::size_t>(PlaybackDevice::longestRender));
  }
  // The last second recorded is the steady one, or shows why none was.
  ASSERT_GE(second.endPull - second.firstPull, 10u);
  for (std::size_t i = second.firstPull; i + 1 < second.endPull; ++i) {
    EXPECT_NEAR(pulls[i + 1].heardAt - pulls[i].heardAt, pulls[i].frames / rate, seamless) << i;
    EXPECT_GE(pulls[i].heardAt, pulls[i].madeAt - heardEarliest)
        << i << ": " << pulls[i].madeAt - pulls[i].heardAt;
  }
  const std::size_t frames = second.recording.samples.size() / 2;
  EXPECT_NEAR(second.recording.amplitude(0, 440, frames / 2, frames), 0.5, 0.02);
  EXPECT_NEAR(second.recording.amplitude(1, 440, frames / 2, frames), 0.5, 0.02);

  // Stopped, the device calls nothing more, however long the output runs.
  const MonitorRecording after =
      MonitorRecording::record(daemon_.server(), daemon_.monitor(), static_cast<int>(rate), 0.2);
  EXPECT_EQ(count.load(), stoppedAt);
}

// A server asked to keep half a second ahead wants far more than 8,192 frames at its first
// request: the device hands them to the render in pulls of at most 8,192.
TEST_F(PlaybackDeviceTest, PullsAGreatDemandInPartsTheRenderCanTake) {
  PlaybackDevice::Request asked = request("tessary_playback");
  asked.latency = 0.5;
  auto opened = PlaybackDevice::open(asked);
  ASSERT_TRUE(opened) << opened.error().sentence;
  PlaybackDevice& device = **opened;
  ASSERT_GT(device.latency() * device.sampleRate(), 1.2 * PlaybackDevice::longestRender);

  std::atomic<std::size_t> longest{0};
  std::atomic<std::int64_t> frames{0};
  std::atomic<int> pulls{0};
  device.start([&](std::span<float> interleaved, const MediaTime&) {
    const std::size_t pulled = interleaved.size() / 2;
    if (pulled > longest.load()) longest = pulled;
    frames += static_cast<std::int64_t>(pulled);
    ++pulls;
    std::fill(interleaved.begin(), interleaved.end(), 0.0f);
  });
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (static_cast<double>(frames.load()) < device.latency() * device.sampleRate() &&
         std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  device.stop();
  EXPECT_GE(static_cast<double>(frames.load()), device.latency() * device.sampleRate());
  EXPECT_LE(longest.load(), static_cast<std::size_t>(PlaybackDevice::longestRender));
  EXPECT_GE(pulls.load(), 2);
}

}  // namespace
