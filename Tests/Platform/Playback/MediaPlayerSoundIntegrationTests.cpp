// The player's sound, heard on the null sink of a PulseAudio daemon of the test's own: muted
// it is silence, unmuted the recording's tone at its place; without a sound server the
// pictures play all the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "Platform/Audio/PlaybackDevice.h"
#include "Platform/Time/HostClock.h"
#include "PlayerRecordings.h"
#include "Support/PulseAudio/MonitorRecording.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"
#include "Support/RealTimeHolds.h"
#include "Support/ScopedVariables.h"

namespace PlaybackTests {
namespace {

using Platform::MediaPlayer;
using TestSupport::eventually;
using TestSupport::MonitorRecording;

constexpr double toneHertz = NumberedRecording::toneHertz;
// 10 ms windows: the tone's level is measured in each, so that a jump of its phase (where the
// sound is brought back to the clock) does not cancel it out.
constexpr std::size_t window = 441;

class MediaPlayerSound : public ::testing::Test {
 protected:
  // A null sink that no stream plays into sleeps up to 2 s at a time, so a stream that starts
  // then is not pulled until it wakes (a sound card's sink wakes for it at once): another stream
  // keeps it awake, pulling every few milliseconds.
  void SetUp() override {
    ASSERT_EQ(daemon_.failure(), "");
    Platform::PlaybackDevice::Request request;
    request.server = daemon_.server();
    auto opened = Platform::PlaybackDevice::open(request);
    ASSERT_TRUE(opened) << opened.error().sentence;
    awake_ = std::move(*opened);
    awake_->start([this](std::span<float> interleaved, const Platform::MediaTime&) {
      std::fill(interleaved.begin(), interleaved.end(), 0.0f);
      awakePulls_.fetch_add(1);
    });
    ASSERT_TRUE(eventually([&] { return awakePulls_.load() > 10; }));
  }

  MonitorRecording heard(double seconds) const {
    MonitorRecording recording =
        MonitorRecording::record(daemon_.server(), daemon_.monitor(), daemon_.rate(), seconds);
    EXPECT_EQ(recording.failure, "");
    return recording;
  }
  // The tone's level over the second half of the recording, long after any change of before.
  static double laterLevel(const MonitorRecording& recording) {
    const std::size_t frames = recording.samples.size() / 2;
    return recording.meanAmplitude(0, toneHertz, frames / 2, frames, window);
  }
  // That the tone was heard in full, unless the build runs too slowly to keep the output fed
  // (it is heard then all the same).
  static void expectTheTone(double level) {
    if (TestSupport::realTimeHolds) {
      EXPECT_NEAR(level, NumberedRecording::toneAmplitude, 0.1);
    } else {
      EXPECT_GT(level, 0.2);
    }
  }

  TestSupport::PulseAudioDaemon daemon_{"tessary_player", 44100};
  std::atomic<int> awakePulls_{0};
  std::unique_ptr<Platform::PlaybackDevice> awake_;
};

TEST_F(MediaPlayerSound, MutedTheToneIsSilenceAndUnmutedItPlays) {
  MediaPlayer player({daemon_.server()});
  player.replace(numberedPart());
  player.seek(12.5);
  ASSERT_EQ(shownOnceDecoded(player, 1), 374);
  player.setMuted(true);
  EXPECT_TRUE(player.isMuted());
  player.play();
  ASSERT_TRUE(eventually([&] { return player.currentTime() > 12.6; }));

  EXPECT_LT(laterLevel(heard(0.6)), 0.01);
  player.setMuted(false);
  EXPECT_FALSE(player.isMuted());
  expectTheTone(laterLevel(heard(0.6)));
  player.setMuted(true);
  EXPECT_LT(laterLevel(heard(0.6)), 0.01);
  // Paused, nothing is heard either.
  player.setMuted(false);
  player.pause();
  EXPECT_LT(laterLevel(heard(0.6)), 0.01);
}

// Playing in the tone, a seek to 0.6 s before it (1.4 s after a key picture) silences it until
// the clock, running again once the seek's picture shows, reaches the tone: the tone comes back
// 0.6 s after that, with the picture of its moment. (The recording's frames are not placed on
// the host clock, so the silence's length is what is measured: how late the monitor and the
// output hear, both ends of it alike.)
TEST_F(MediaPlayerSound, SoundKeepsWithThePicturesAfterASeek) {
  MediaPlayer player({daemon_.server()});
  player.replace(numberedPart());
  player.seek(13);
  ASSERT_EQ(shownOnceDecoded(player, 1), 389);
  player.play();
  ASSERT_TRUE(eventually([&] { return player.currentTime() > 13.1; }));
  double sought = 0;
  double running = 0;
  std::thread seeker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    sought = Platform::HostClock::now().seconds();
    player.seek(11.4);
    while (!(player.currentTime() > 11.4 + 1e-3)) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    running = Platform::HostClock::now().seconds();
  });
  const MonitorRecording recording = heard(2.5);
  seeker.join();

  const std::size_t frames = recording.samples.size() / 2;
  const auto level = [&](std::size_t at) {
    return recording.amplitude(0, toneHertz, at, at + window);
  };
  // The silence is the longest quiet stretch: a busy machine may also let the output run dry
  // for a moment.
  std::size_t silent = 0;
  std::size_t back = 0;
  for (std::size_t at = 0; at + window <= frames; at += window) {
    std::size_t end = at;
    while (end + window <= frames && level(end) < 0.2) end += window;
    if (end - at > back - silent) {
      silent = at;
      back = end;
    }
    at = end;
  }
  ASSERT_GT(silent, 0u) << "the tone was not heard before the seek";
  ASSERT_LT(back + window, frames) << "the tone did not come back";
  // The tone stops once what the output holds has been heard (up to its latency after the
  // seek) and comes back when the clock reaches it.
  const double silence = static_cast<double>(back - silent) / daemon_.rate();
  const double expected = (running - sought) + (12 + 1024 / 48000.0 - 11.4);
  if (TestSupport::realTimeHolds) {
    EXPECT_GT(silence, expected - 0.1);
    EXPECT_LT(silence, expected + 0.03);
  }
  expectTheTone(recording.meanAmplitude(0, toneHertz, back + window, frames, window));
}

TEST_F(MediaPlayerSound, APartWithoutSoundPlaysItsPicturesInSilence) {
  MediaPlayer player({daemon_.server()});
  player.replace(silentPart());
  player.seek(1);
  ASSERT_TRUE(eventually([&] { return player.decodedSeeks() == 1; }));
  const Platform::PixelBuffer::Ref still = player.picture();
  ASSERT_NE(still, nullptr);
  player.play();
  EXPECT_LT(laterLevel(heard(0.6)), 0.01);
  ASSERT_TRUE(eventually([&] { return player.currentTime() > 1.8; }));
  EXPECT_NE(player.picture(), still);
}

// The sound server named, or the session's own from PULSE_SERVER, is a socket that is not
// there: the player plays on, silent.
TEST(MediaPlayerWithoutSound, PlaysItsPicturesWithoutASoundServer) {
  const std::string missing = "unix:/nonexistent/tessary/native";
  for (const bool named : {true, false}) {
    const TestSupport::ScopedVariables server({{"PULSE_SERVER", missing}});
    MediaPlayer player(MediaPlayer::Options{named ? missing : ""});
    player.replace(numberedPart());
    player.seek(3);
    ASSERT_EQ(shownOnceDecoded(player, 1), 89) << named;
    player.play();
    ASSERT_TRUE(eventually([&] { return player.currentTime() > 4; })) << named;
    EXPECT_GT(numberShown(player).value_or(0), 100) << named;
    player.pause();
  }
}

}  // namespace
}  // namespace PlaybackTests
