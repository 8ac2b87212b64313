#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "Platform/Time/MediaTime.h"
#include "SoundKit/Listen/ListenOutput.h"

namespace {

using Platform::MediaTime;
using SoundKit::ListenOutput;
using StreamBase::AudioBlock;

MediaTime hostTime(double seconds) {
  return MediaTime::make(std::llround(seconds * 1e9), MediaTime::nanosecondTimescale);
}

// The listen sound names its own time: the left channel rises 0.05 a second from 0 at host
// time 0, the right falls alike, so a frame heard at host time h should hold the sound of
// h - delay.
constexpr double slope = 0.05;
float soundAt(double seconds) { return static_cast<float>(slope * seconds); }

AudioBlock blockAt(double seconds) {
  AudioBlock block = AudioBlock::silence(hostTime(seconds));
  for (int i = 0; i < AudioBlock::frames; ++i) {
    const float value = soundAt(seconds + i / 48000.0);
    block.samples[2 * static_cast<std::size_t>(i)] = value;
    block.samples[2 * static_cast<std::size_t>(i) + 1] = -value;
  }
  return block;
}

struct Heard {
  double at;  // host time the frame is heard
  float left;
  float right;
};

// The mix and a listen device played out on one simulated host time line. The mix hands in
// the block of time T at T + 0.2 s, as the mix loop does; the device pulls `pullFrames` frames
// at a time, each pull heard `latency` after it is made, on its own clock, which runs `drift`
// fast against the host clock. Either side can be held up for a while.
class SimulatedListenDevice {
 public:
  SimulatedListenDevice(ListenOutput& output, double firstPull, int pullFrames = 512,
                        double latency = 0.02, double drift = 0)
      : output_(output),
        pullFrames_(pullFrames),
        latency_(latency),
        interval_(pullFrames / (output.sampleRate * (1 + drift))),
        nextPull_(firstPull),
        buffer_(2 * static_cast<std::size_t>(pullFrames)) {}

  // Plays out every event up to host time `until`.
  void runUntil(double until) {
    for (;;) {
      const double mixAt = nextBlock_ + 0.2;
      const double next = std::min(mixAt, nextPull_);
      if (next > until) return;
      if (mixAt <= nextPull_) {
        if (mixing_) output_.audio(blockAt(nextBlock_));
        nextBlock_ = std::round((nextBlock_ + 0.01) * 100) / 100;
      } else {
        pull(nextPull_);
        nextPull_ += interval_;
      }
    }
  }

  // The mix renders nothing from now on (or again from now on); block times run on.
  void setMixing(bool mixing) { mixing_ = mixing; }
  // The mix leaves out the blocks of the next `seconds`, as after a long stall.
  void skipBlocks(double seconds) { nextBlock_ = std::round((nextBlock_ + seconds) * 100) / 100; }
  // The device makes no pull for `seconds`, then goes on from there.
  void pauseDevice(double seconds) { nextPull_ += seconds; }

  const std::vector<Heard>& heard() const { return heard_; }
  int pulls() const { return pulls_; }

 private:
  void pull(double at) {
    output_.pull(buffer_, hostTime(at + latency_));
    ++pulls_;
    for (int i = 0; i < pullFrames_; ++i) {
      heard_.push_back(Heard{at + latency_ + i / (output_.sampleRate * 1.0),
                             buffer_[2 * static_cast<std::size_t>(i)],
                             buffer_[2 * static_cast<std::size_t>(i) + 1]});
    }
  }

  ListenOutput& output_;
  int pullFrames_;
  double latency_;
  double interval_;
  double nextPull_;
  double nextBlock_ = 0;
  bool mixing_ = true;
  int pulls_ = 0;
  std::vector<float> buffer_;
  std::vector<Heard> heard_;
};

// The most by which the frames heard from `from` to `to` miss their time, in device frames.
double worstTiming(const ListenOutput& output, const std::vector<Heard>& heard, double from,
                   double to) {
  double worst = 0;
  int checked = 0;
  for (const Heard& frame : heard) {
    if (frame.at < from || frame.at >= to) continue;
    const double expected = soundAt(frame.at - output.delay);
    worst = std::max({worst, std::abs(frame.left - expected) / slope * output.sampleRate,
                      std::abs(frame.right + expected) / slope * output.sampleRate});
    ++checked;
  }
  EXPECT_GT(checked, 0) << "nothing was heard from " << from << " to " << to;
  return worst;
}

TEST(ListenOutput, SizesItsPartsFromTheDeviceRateAndBuffer) {
  struct Case {
    double rate;
    double buffer;
    double delay;
    int fade;
    std::int64_t capacity;
    int reach;
    int kept;
  };
  for (const Case& c :
       {Case{48000, 0.06, 0.26, 144, 65536, 16, 34}, Case{44100, 0.06, 0.26, 132, 65536, 18, 38},
        Case{8000, 0.5, 0.7, 24, 8192, 96, 194}, Case{192000, 0.02, 0.22, 576, 262144, 16, 34}}) {
    const ListenOutput output(c.rate, c.buffer);
    EXPECT_DOUBLE_EQ(output.delay, c.delay) << c.rate;
    EXPECT_EQ(output.head().fade, c.fade) << c.rate;
    EXPECT_EQ(output.store().capacity(), c.capacity) << c.rate;
    EXPECT_EQ(output.resampler().reach(), c.reach) << c.rate;
    EXPECT_EQ(output.kept(), c.kept) << c.rate;
  }
  EXPECT_EQ(ListenOutput(48000, 0.06).store().margin(), 8192);
}

TEST(ListenOutput, RefusesRatesAndBuffersOutsideItsLimits) {
  EXPECT_DEATH(ListenOutput(48000, 0.6), "a listen output buffers 0.02 to 0.5 seconds");
  EXPECT_DEATH(ListenOutput(48000, 0.01), "a listen output buffers 0.02 to 0.5 seconds");
  EXPECT_DEATH(ListenOutput(7000, 0.06), "a listen device plays 8000 to 192000 frames a second");
  EXPECT_DEATH(ListenOutput(200000, 0.06), "a listen device plays 8000 to 192000 frames a second");
}

TEST(ListenOutput, DropsBlocksBeforeTheFirstPullWhichPlaysSilenceWithoutAnUnderrun) {
  ListenOutput output(48000, 0.06);
  for (int k = 0; k < 50; ++k) output.audio(blockAt(k / 100.0));
  EXPECT_EQ(output.store().written.now(), 0);
  std::vector<float> buffer(1024, 1.0f);
  output.pull(buffer, hostTime(0.7));
  EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](float s) { return s == 0; }));
  EXPECT_FALSE(output.head().started);
  EXPECT_EQ(output.underruns(), 0);
  EXPECT_EQ(output.recoveries(), 0);
}

TEST(ListenOutput, PlaysEveryBlockItsDelayAfterItsTime) {
  for (const double rate : {48000.0, 44100.0, 96000.0}) {
    ListenOutput output(rate, 0.06);
    SimulatedListenDevice device(output, 1.0);
    device.runUntil(6);
    // Nothing stored before the first pull: the first block after it is the first heard.
    const auto first = std::find_if(device.heard().begin(), device.heard().end(),
                                    [](const Heard& frame) { return frame.left != 0; });
    ASSERT_NE(first, device.heard().end());
    EXPECT_GE(first->at, 0.81 + output.delay - 1e-9) << rate;
    EXPECT_LE(first->at, 0.81 + output.delay + 1 / rate + 1e-9) << rate;
    // From the end of the fade in, every frame is the sound of its time less the delay.
    EXPECT_LT(worstTiming(output, device.heard(), first->at + 0.01, 6), 1) << rate;
    EXPECT_EQ(output.underruns(), 0) << rate;
    EXPECT_EQ(output.recoveries(), 0) << rate;
  }
}

TEST(ListenOutput, FollowsADeviceClockThatRunsFast) {
  ListenOutput output(44100, 0.06);
  SimulatedListenDevice device(output, 1.0, 441, 0.02, 100e-6);
  device.runUntil(40);
  // The servo lets the device's 4.4 frames a second of drift build up to a few frames at
  // most, and once it has found the device's rate every frame is on time again.
  EXPECT_LT(worstTiming(output, device.heard(), 1.2, 40), 10);
  EXPECT_LT(worstTiming(output, device.heard(), 32, 40), 1);
  EXPECT_EQ(output.underruns(), 0);
  EXPECT_EQ(output.recoveries(), 0);
}

TEST(ListenOutput, SkipsWhatADevicePauseMissedAndFadesBackIn) {
  ListenOutput output(48000, 0.06);
  SimulatedListenDevice device(output, 1.0);
  device.runUntil(2);
  device.pauseDevice(0.5);
  const std::size_t before = device.heard().size();
  device.runUntil(4);
  EXPECT_EQ(output.recoveries(), 1);
  EXPECT_EQ(output.underruns(), 0);

  // The first pull after the pause plays the sound of its own time, faded in from 0.
  const Heard& resumed = device.heard()[before];
  EXPECT_GT(resumed.at, 2.5);
  const int fade = output.head().fade;
  for (int i = 0; i < fade; ++i) {
    const Heard& frame = device.heard()[before + static_cast<std::size_t>(i)];
    const double sound = soundAt(frame.at - output.delay);
    EXPECT_NEAR(frame.left, sound * (i + 1) / fade, 1e-5) << i;
  }
  EXPECT_LT(worstTiming(output, device.heard(), resumed.at + 0.004, 4), 1);
}

TEST(ListenOutput, AGapOfOneMillisecondChangesNothing) {
  ListenOutput output(48000, 0.06);
  SimulatedListenDevice device(output, 1.0);
  device.runUntil(2);
  device.pauseDevice(0.001);
  const std::size_t before = device.heard().size();
  device.runUntil(2.1);
  // The device goes on with the next stored frame, at full gain.
  const float step = static_cast<float>(slope / 48000);
  EXPECT_NEAR(device.heard()[before].left - device.heard()[before - 1].left, step, 1e-6);
  EXPECT_EQ(output.recoveries(), 0);
  EXPECT_EQ(output.underruns(), 0);
  EXPECT_EQ(output.head().gain, 1);
}

TEST(ListenOutput, PlaysWhatIsStoredAfterTheMixStopsThenCountsAnUnderrunPerPull) {
  ListenOutput output(48000, 0.06);
  SimulatedListenDevice device(output, 1.0);
  device.runUntil(2);
  device.setMixing(false);
  device.runUntil(3);
  EXPECT_GT(output.underruns(), 0);

  // The last block stored, of 1.8 s, is heard to the end of what could be resampled of it (all
  // but the resampler's reach); its last `fade` frames fall to 0 step by step.
  const std::vector<Heard>& heard = device.heard();
  const auto last = std::find_if(heard.rbegin(), heard.rend(),
                                 [](const Heard& frame) { return frame.left != 0; });
  ASSERT_NE(last, heard.rend());
  const auto lastIndex = static_cast<std::size_t>(heard.rend() - last - 1);
  const double end = 1.81 - output.resampler().reach() / 48000.0;
  EXPECT_NEAR(heard[lastIndex].at, end + output.delay, 1 / 48000.0);
  const int fade = output.head().fade;
  for (int k = 1; k <= fade; ++k) {
    const Heard& frame = heard[lastIndex + 1 - static_cast<std::size_t>(k)];
    EXPECT_NEAR(frame.left, soundAt(frame.at - output.delay) * k / fade, 1e-5) << k;
  }

  // From then on every pull is one more underrun.
  const int underruns = output.underruns();
  const int pulls = device.pulls();
  device.runUntil(3.5);
  EXPECT_EQ(output.underruns() - underruns, device.pulls() - pulls);
  EXPECT_EQ(output.recoveries(), 0);
}

TEST(ListenOutput, PlacesItselfAnewWhenTheMixSkipsBlocksAndIsOnTimeAfterwards) {
  ListenOutput output(44100, 0.06);
  SimulatedListenDevice device(output, 1.0);
  device.runUntil(2);
  device.skipBlocks(0.3);
  device.runUntil(4);
  EXPECT_EQ(output.recoveries(), 1);
  // The device ran out of sound while the mix skipped.
  EXPECT_GT(output.underruns(), 0);
  EXPECT_LT(worstTiming(output, device.heard(), 2.6, 4), 1);
}

}  // namespace
