// Sound devices of a real PulseAudio daemon: a sine source, and a four-channel source over a
// null sink's monitor into which pacat plays a tone in each channel.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "InputKit/Adapters/SoundDevice/PulseSoundHardware.h"
#include "InputKit/Adapters/SoundDevice/SoundDeviceDriver.h"
#include "InputKit/Sound/EngineRings.h"
#include "InputKit/Sound/SoundPeers.h"
#include "Platform/Audio/SoundServer.h"
#include "Platform/Time/HostClock.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"

namespace {

using InputKit::SoundChannels;
using InputKit::SoundDeviceDriver;
using InputKitTests::eventually;

class SoundDeviceOnPulseAudio : public InputKitTests::OnPulseAudio {
 protected:
  std::shared_ptr<SoundDeviceDriver> driver(const std::string& uid, SoundChannels channels) {
    return std::make_shared<SoundDeviceDriver>(
        InputKit::SoundDeviceConfig{uid, "Desk", channels}, engine,
        std::make_shared<InputKit::PulseSoundHardware>(daemon.server()));
  }

  // The ring of the key once it holds `seconds` of sound, or null.
  std::shared_ptr<SoundKit::SoundRing> filled(double seconds) {
    std::shared_ptr<SoundKit::SoundRing> ring;
    eventually([&] {
      const auto rings = InputKitTests::ringsOf(*engine, key);
      if (rings.empty()) return false;
      ring = rings.back();
      return ring->store.written.now() >=
             static_cast<std::int64_t>(seconds * ring->format.sampleRate);
    });
    return ring;
  }

  const StreamBase::InputKey key{StreamBase::SourceID{"desk"}, 0};
};

TEST_F(SoundDeviceOnPulseAudio, CapturesASineSourceAtItsRateWithTrueStamps) {
  const auto sine =
      server->loadModule("module-sine-source", "source_name=sine rate=44100 frequency=440");
  ASSERT_TRUE(sine) << sine.error().sentence;
  const auto opened = driver("sine", SoundChannels::mono(1));
  ASSERT_EQ(opened->open(key, nullptr), std::nullopt);
  const auto ring = filled(4);
  ASSERT_TRUE(ring);
  EXPECT_EQ(ring->format, SoundKit::AudioFormat(44100, 1, SoundKit::AudioFormat::Clock::device));
  const std::vector<float> heard = InputKitTests::lastFrames(*ring, 44100);
  EXPECT_NEAR(InputKitTests::toneHertz(heard, 1, 0, 44100), 440, 1);
  EXPECT_GT(opened->deliveries().now(), 4);
  // Stamps advance with the frames at the source's rate, though this source hands over two
  // seconds at once, and none lies ahead of the host clock.
  const double now = Platform::HostClock::now().seconds();
  const auto stamps = InputKitTests::stampsOf(*ring);
  ASSERT_GE(stamps.size(), 4u);
  for (const auto& stamp : stamps) EXPECT_LE(stamp.seconds, now);
  const auto& first = stamps[stamps.size() / 2];
  const auto& last = stamps.back();
  const double rate =
      static_cast<double>(last.frame - first.frame) / (last.seconds - first.seconds);
  EXPECT_NEAR(rate, 44100, 44100 * 0.01);
  const double lastFrameAt =
      last.seconds + static_cast<double>(ring->store.written.now() - 1 - last.frame) / 44100;
  EXPECT_LE(lastFrameAt, Platform::HostClock::now().seconds());

  // Once the source is gone its sound stops.
  server->unloadModule(*sine);
  std::int64_t before = -1;
  EXPECT_TRUE(eventually([&] {
    const std::int64_t count = opened->deliveries().now();
    const bool still = count == before;
    before = count;
    if (!still) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return still;
  }));
  opened->close();
  EXPECT_TRUE(InputKitTests::ringsOf(*engine, key).empty());
}

TEST_F(SoundDeviceOnPulseAudio, TakesTheChosenChannelsOfAFourChannelDevice) {
  const std::string map = "aux0,aux1,aux2,aux3";
  ASSERT_TRUE(server->loadModule("module-null-sink",
                                 "sink_name=four rate=48000 channels=4 "
                                 "format=float32le channel_map=" +
                                     map));
  ASSERT_TRUE(server->loadModule(
      "module-remap-source", "master=four.monitor source_name=card4 channels=4 channel_map=" + map +
                                 " master_channel_map=" + map + " remix=no"));
  const std::string tones =
      InputKitTests::writeTones(folder, "tones.raw", {220, 330, 440, 550}, 48000, 30);
  InputKitTests::Player player(daemon.server(), "four", tones, "org.example.Desk", 4, 48000, map,
                               folder);

  struct Row {
    SoundChannels channels;
    std::vector<double> hertz;  // of each side the ring keeps
  };
  const std::vector<Row> rows{{SoundChannels::mono(3), {440}},
                              {SoundChannels::pair(2), {330, 440}}};
  for (const Row& row : rows) {
    const auto opened = driver("card4", row.channels);
    ASSERT_EQ(opened->open(key, nullptr), std::nullopt);
    // Until pacat's sound runs through the device the ring holds silence, and a player starved
    // by a busy machine leaves gaps: a half second that carries the wanted tones whole is waited
    // for. No side ever carries another channel's tone.
    std::shared_ptr<SoundKit::SoundRing> ring;
    std::string heard;
    const bool carries = eventually([&] {
      ring = filled(0.5);
      if (!ring || ring->format.channels != static_cast<int>(row.hertz.size())) return false;
      const auto last = InputKitTests::lastFrames(*ring, 24000);
      bool whole = true;
      heard.clear();
      for (int side = 0; side < ring->format.channels; ++side) {
        const double wanted = row.hertz[static_cast<std::size_t>(side)];
        for (const double tone : {220.0, 330.0, 440.0, 550.0}) {
          const double amplitude =
              InputKitTests::toneAmplitude(last, ring->format.channels, side, 48000, tone);
          heard += " " + std::to_string(side) + ":" + std::to_string(tone) + "=" +
                   std::to_string(amplitude);
          EXPECT_LT(tone == wanted ? 0.0 : amplitude, 0.02)
              << row.channels.words() << " side " << side << " hears " << tone;
          if (tone == wanted && std::abs(amplitude - 0.5) > 0.03) whole = false;
        }
      }
      return whole;
    });
    EXPECT_TRUE(carries) << row.channels.words() << heard;
    opened->close();
  }
}

TEST_F(SoundDeviceOnPulseAudio, SaysWhenTheDeviceIsNotThere) {
  const auto opened = driver("no_such_source", SoundChannels::pair(1));
  EXPECT_EQ(opened->open(key, nullptr), "Desk could not be found.");
  opened->close();
  // A monitor of an output is no sound device.
  const auto monitor = driver(daemon.monitor(), SoundChannels::pair(1));
  EXPECT_EQ(monitor->open(key, nullptr), "Desk could not be found.");
  monitor->close();
}

}  // namespace
