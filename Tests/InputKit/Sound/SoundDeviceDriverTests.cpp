/*
 * Runs the driver against scripted hardware, so that each device fact, refusal and change can be
 * set exactly. Opening a driver reads the facts, adds a ring to the engine under the test's key,
 * and starts a capture and a watch, both of which the fake records. Tests then push buffers
 * through the recorded tap or report changed facts through the watch, and compare the ring, the
 * driver's sentence and the count of stopped handles. A change can be reported only after a
 * successful open has set the watch.
 */
#include "InputKit/Adapters/SoundDevice/SoundDeviceDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "InputKit/Sound/EngineRings.h"

namespace {

using InputKit::RunningProc;
using InputKit::SoundChannels;
using InputKit::SoundDeviceDriver;
using InputKit::SoundDeviceFacts;
using InputKit::SoundTap;

// Sound hardware whose facts the test sets; it keeps the taps it was asked to start and the
// watch's callback, which the test fires as a device change would.
class ScriptedSoundHardware final : public InputKit::SoundHardware {
 public:
  // Captures and watches both hand out this handle, so `stopped` counts the two together. It
  // refers to the hardware, which must outlive it.
  struct Running final : RunningProc {
    explicit Running(ScriptedSoundHardware& owner) : hardware(owner) {}
    void stop() override {
      std::lock_guard lock(hardware.mutex);
      ++hardware.stopped;
    }
    ScriptedSoundHardware& hardware;
  };

  // Only the one ID used by the fixture's driver is known; any other device is reported as absent.
  std::optional<SoundDeviceFacts> facts(const std::string& uid) const override {
    std::lock_guard lock(mutex);
    return uid == "alsa_input.usb-Focusrite" ? known : std::nullopt;
  }
  std::unique_ptr<RunningProc> start(std::uint32_t, std::shared_ptr<SoundTap> tap) override {
    std::lock_guard lock(mutex);
    // The tap is kept before the refusal is decided, so `taps` counts attempts to start, including
    // those that fail.
    taps.push_back(std::move(tap));
    if (!starts) return nullptr;
    return std::make_unique<Running>(*this);
  }
  std::unique_ptr<RunningProc> watch(std::uint32_t, Platform::SerialQueue& queue,
                                     std::function<void()> changed) override {
    std::lock_guard lock(mutex);
    // Only the address is kept, so the queue must still exist when change() uses it.
    watched = &queue;
    onChange = std::move(changed);
    return std::make_unique<Running>(*this);
  }

  // Changes the facts and tells the driver, as the device would; returns once it has followed.
  void change(std::optional<SoundDeviceFacts> facts) {
    std::function<void()> changed;
    Platform::SerialQueue* queue = nullptr;
    {
      // Callback and queue are copied out and the lock is released before the callback runs. The
      // driver calls back into facts() and start(), which take this same mutex, and would
      // otherwise wait for it forever.
      std::lock_guard lock(mutex);
      known = std::move(facts);
      changed = onChange;
      queue = watched;
    }
    // Without a watch there is nothing to call. The assertion leaves only this function, and the
    // calling test carries on with a recorded failure.
    ASSERT_TRUE(changed && queue);
    queue->sync(changed);
  }

  std::shared_ptr<SoundTap> lastTap() const {
    std::lock_guard lock(mutex);
    return taps.empty() ? nullptr : taps.back();
  }

  mutable std::mutex mutex;
  // By default the device has one buffer of four channels at 48000 Hz in float samples, and 480
  // frames of delay, which are 10 ms at that rate.
  std::optional<SoundDeviceFacts> known = SoundDeviceFacts{7, {4}, 48000, true, 480};
  bool starts = true;
  std::vector<std::shared_ptr<SoundTap>> taps;
  int stopped = 0;
  Platform::SerialQueue* watched = nullptr;
  std::function<void()> onChange;
};

class SoundDeviceDriving : public testing::Test {
 protected:
  const StreamBase::InputKey key{StreamBase::SourceID{"mics"}, 0};
  std::shared_ptr<SoundKit::SoundEngine> engine = InputKitTests::quietEngine();
  std::shared_ptr<ScriptedSoundHardware> hardware = std::make_shared<ScriptedSoundHardware>();

  // All drivers of a test share its engine and hardware. The default pair(1) means channels 1 and
  // 2.
  std::shared_ptr<SoundDeviceDriver> driver(SoundChannels channels = SoundChannels::pair(1)) {
    return std::make_shared<SoundDeviceDriver>(
        InputKit::SoundDeviceConfig{"alsa_input.usb-Focusrite", "Scarlett", channels}, engine,
        hardware);
  }
};

TEST_F(SoundDeviceDriving, SaysWhyADeviceCannotBeOpenedInTheOrderOfItsChecks) {
  struct Row {
    std::optional<SoundDeviceFacts> facts;
    SoundChannels channels;
    bool starts;
    std::optional<std::string> expected;
  };
  const auto facts = [](std::vector<int> buffers, double rate, bool isFloat) {
    return SoundDeviceFacts{7, std::move(buffers), rate, isFloat, 0};
  };
  // NaN compares false with everything, so a check that only asks whether the rate is too low or
  // too high would let it through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::string cannotRead = "Scarlett sends sound in a form Tessary cannot read.";
  const std::string rate = "Scarlett reports a sample rate Tessary cannot use.";
  // Rows with several faults at once fix the order: sample form, then rate, then channels, then
  // starting. With 7999 Hz, channel 9 and a refused start, for example, the rate is what gets
  // named. The limits 8000 and 192000 are themselves accepted, and pair(4) fails on four channels
  // because it also needs channel 5.
  const std::vector<Row> rows{
      {std::nullopt, SoundChannels::pair(1), true, "Scarlett could not be found."},
      {facts({4}, 48000, false), SoundChannels::pair(1), true, cannotRead},
      {facts({4}, 0, false), SoundChannels::pair(7), false, cannotRead},
      {facts({4}, 0, true), SoundChannels::pair(1), true, rate},
      {facts({4}, nan, true), SoundChannels::pair(1), true, rate},
      {facts({4}, 7999, true), SoundChannels::pair(1), true, rate},
      {facts({4}, 192001, true), SoundChannels::pair(1), true, rate},
      {facts({4}, 7999, true), SoundChannels::mono(9), false, rate},
      {facts({4}, 8000, true), SoundChannels::pair(1), true, std::nullopt},
      {facts({4}, 192000, true), SoundChannels::pair(1), true, std::nullopt},
      {facts({4}, 48000, true), SoundChannels::pair(4), false, "Scarlett has no channels 4 and 5."},
      {facts({4}, 48000, true), SoundChannels::mono(5), true, "Scarlett has no channel 5."},
      {facts({4}, 48000, true), SoundChannels::mono(0), true, "Scarlett has no channel 0."},
      {facts({}, 48000, true), SoundChannels::mono(1), true, "Scarlett has no channel 1."},
      {facts({4}, 48000, true), SoundChannels::mono(4), false,
       "Scarlett could not be started. Another app may be using it."},
  };
  // Each row gets a new driver on the same engine, and closing it even after a failed open keeps
  // its ring out of the next row.
  for (const Row& row : rows) {
    hardware->known = row.facts;
    hardware->starts = row.starts;
    const auto opened = driver(row.channels);
    EXPECT_EQ(opened->open(key, nullptr), row.expected) << row.channels.words();
    opened->close();
  }
}

TEST_F(SoundDeviceDriving, WritesTheChosenChannelsIntoARingAtTheDevicesRate) {
  // Channels are counted across the buffers: 1 and 2 lie in the first, 3 and 4 in the second. The
  // pair starting at 2 therefore takes one side from each.
  hardware->known = SoundDeviceFacts{7, {2, 2}, 44100, true, 441};
  const auto opened = driver(SoundChannels::pair(2));
  ASSERT_EQ(opened->open(key, nullptr), std::nullopt);
  const auto tap = hardware->lastTap();
  ASSERT_TRUE(tap);
  EXPECT_EQ(tap->ring().format,
            SoundKit::AudioFormat(44100, 2, SoundKit::AudioFormat::Clock::device));
  EXPECT_EQ(InputKitTests::ringsOf(*engine, key).front().get(), &tap->ring());

  const std::vector<float> first{1, 2, 3, 4};
  const std::vector<float> second{5, 6, 7, 8};
  // Sixteen bytes are four floats, or two frames of two channels. Frame 0 is (1, 2) and (5, 6),
  // which gives 2 and 5; frame 1 gives 4 and 7.
  const SoundTap::Buffer buffers[] = {{first.data(), 16, 2}, {second.data(), 16, 2}};
  // The stamp counts nanoseconds, so this is 1.01 s. Taking off the device's 10 ms of delay puts
  // the first frame at 1.0 s.
  tap->capture(buffers, SoundTap::Stamp{1'010'000'000, true});
  EXPECT_EQ(opened->deliveries().now(), 1);
  EXPECT_EQ(InputKitTests::lastFrames(tap->ring(), 4), (std::vector<float>{2, 5, 4, 7}));
  // 441 frames at 44.1 kHz are 10 ms.
  EXPECT_NEAR(InputKitTests::stampsOf(tap->ring()).front().seconds, 1.0, 1e-8);
  opened->close();
}

TEST_F(SoundDeviceDriving, FollowsARateChangeWithANewRing) {
  const auto opened = driver(SoundChannels::mono(1));
  ASSERT_EQ(opened->open(key, nullptr), std::nullopt);
  // Holding the old tap keeps its address in use, so the new tap cannot land there and look like
  // the same one.
  const auto before = hardware->lastTap();
  hardware->change(SoundDeviceFacts{7, {4}, 96000, true, 0});
  const auto after = hardware->lastTap();
  ASSERT_TRUE(before && after);
  ASSERT_NE(after, before);
  EXPECT_EQ(after->ring().format.sampleRate, 96000);
  EXPECT_NE(&after->ring(), &before->ring());
  EXPECT_EQ(hardware->stopped, 1);  // the old capture, before the new one started
  EXPECT_EQ(opened->problem(), std::nullopt);

  // The same format again keeps the ring.
  hardware->change(SoundDeviceFacts{7, {4}, 96000, true, 0});
  const auto again = hardware->lastTap();
  ASSERT_TRUE(again);
  // The rings are compared, not the taps, since the capture may be started anew on the ring it
  // had.
  EXPECT_EQ(&again->ring(), &after->ring());
  opened->close();
}

TEST_F(SoundDeviceDriving, StaysSilentWithItsSentenceWhenAChangeCannotBeFollowed) {
  const auto opened = driver(SoundChannels::pair(3));
  ASSERT_EQ(opened->open(key, nullptr), std::nullopt);
  // Changes that cannot be followed must start nothing, so the count stays here until the usable
  // format at the end adds one.
  const std::size_t started = hardware->taps.size();
  hardware->change(SoundDeviceFacts{7, {4}, 384000, true, 0});
  EXPECT_EQ(opened->problem(), "Scarlett reports a sample rate Tessary cannot use.");
  EXPECT_EQ(hardware->taps.size(), started);
  // The rate is fine again, but the chosen pair needs channels 3 and 4 and the device now has two.
  hardware->change(SoundDeviceFacts{7, {2}, 48000, true, 0});
  EXPECT_EQ(opened->problem(), "Scarlett has no channels 3 and 4.");
  hardware->change(std::nullopt);
  EXPECT_EQ(opened->problem(), "Scarlett could not be found.");
  hardware->change(SoundDeviceFacts{7, {4}, 48000, true, 0});
  EXPECT_EQ(opened->problem(), std::nullopt);
  EXPECT_EQ(hardware->taps.size(), started + 1);
  opened->close();
  EXPECT_EQ(opened->problem(), std::nullopt);
}

TEST_F(SoundDeviceDriving, CloseAfterAFailedOpenRemovesTheRingAndOpensAgain) {
  hardware->starts = false;
  const auto opened = driver();
  EXPECT_EQ(opened->open(key, nullptr),
            "Scarlett could not be started. Another app may be using it.");
  EXPECT_EQ(InputKitTests::ringsOf(*engine, key).size(), 1u);  // kept until close
  opened->close();
  EXPECT_TRUE(InputKitTests::ringsOf(*engine, key).empty());
  // The same driver is opened again, so a failed open followed by close() must leave it fully
  // usable.
  hardware->starts = true;
  EXPECT_EQ(opened->open(key, nullptr), std::nullopt);
  EXPECT_EQ(InputKitTests::ringsOf(*engine, key).size(), 1u);
  opened->close();
  EXPECT_TRUE(InputKitTests::ringsOf(*engine, key).empty());
  // The refused start returned no handle, so both stops belong to the second open.
  EXPECT_EQ(hardware->stopped, 2);  // the capture and the watch
}

TEST_F(SoundDeviceDriving, ADeviceChangeAfterCloseStartsNothing) {
  const auto opened = driver();
  ASSERT_EQ(opened->open(key, nullptr), std::nullopt);
  opened->close();
  const std::size_t started = hardware->taps.size();
  // The fake keeps the callback even after the watch was stopped, so this acts like a change that
  // was already on its way. The driver has to ignore it by itself.
  hardware->change(SoundDeviceFacts{7, {4}, 44100, true, 0});
  EXPECT_EQ(hardware->taps.size(), started);
  EXPECT_TRUE(InputKitTests::ringsOf(*engine, key).empty());
}

// One tick is a nanosecond, so 0.01 s gives 10,000,000. Negative and NaN lengths give 0 and
// infinity gives the largest value, because converting a double that does not fit into an integer
// is undefined in C++.
TEST(SoundDeviceHostTicks, CountsNanosecondsOfTheHostClock) {
  EXPECT_EQ(SoundDeviceDriver::hostTicks(0.01), 10'000'000u);
  EXPECT_EQ(SoundDeviceDriver::hostTicks(0.5), 500'000'000u);
  EXPECT_EQ(SoundDeviceDriver::hostTicks(0), 0u);
  EXPECT_EQ(SoundDeviceDriver::hostTicks(-1), 0u);
  EXPECT_EQ(SoundDeviceDriver::hostTicks(std::numeric_limits<double>::quiet_NaN()), 0u);
  EXPECT_EQ(SoundDeviceDriver::hostTicks(std::numeric_limits<double>::infinity()),
            std::numeric_limits<std::uint64_t>::max());
}

}  // namespace
