#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "Platform/Time/MediaTime.h"
#include "SoundKit/Chain/RingReader.h"

namespace {

using Platform::MediaTime;
using SoundKit::AudioFormat;
using SoundKit::RingReader;
using SoundKit::SoundRing;
using Block = StreamBase::AudioBlock::Samples;

constexpr auto device = AudioFormat::Clock::device;
constexpr auto host = AudioFormat::Clock::host;

// An input writing its ring the way a capture callback does: buffers of frames, each stamped
// with the host time of its first frame as the input's own clock says. A buffer arrives when
// its stamp says, unless the input arrives on a time line of its own.
class SimulatedInput {
 public:
  using TimeOf = std::function<double(std::int64_t frame)>;
  using SampleOf = std::function<float(std::int64_t frame, int channel)>;

  SimulatedInput(AudioFormat format, TimeOf stampOf, SampleOf sampleOf, std::int64_t bufferFrames,
                 TimeOf arrivalOf = {})
      : ring(std::make_shared<SoundRing>(format)),
        stampOf_(std::move(stampOf)),
        arrivalOf_(arrivalOf ? std::move(arrivalOf) : stampOf_),
        sampleOf_(std::move(sampleOf)),
        bufferFrames_(bufferFrames) {}

  // Writes every buffer that has arrived by `hostSeconds`.
  void deliverUntil(double hostSeconds) {
    const int channels = ring->format.channels;
    std::vector<float> buffer(static_cast<std::size_t>(bufferFrames_ * channels));
    while (arrivalOf_(next) <= hostSeconds) {
      for (std::int64_t i = 0; i < bufferFrames_; ++i) {
        for (int c = 0; c < channels; ++c) {
          buffer[static_cast<std::size_t>(i * channels + c)] = sampleOf_(next + i, c);
        }
      }
      ring->write(buffer, MediaTime::make(std::llround(stampOf_(next) * 1e9), 1'000'000'000));
      next += bufferFrames_;
    }
  }

  std::shared_ptr<SoundRing> ring;
  std::int64_t next = 0;

 private:
  TimeOf stampOf_;
  TimeOf arrivalOf_;
  SampleOf sampleOf_;
  std::int64_t bufferFrames_;
};

// Frames that name themselves: frame f of channel c holds f + 1 + c / 4.
float numbered(std::int64_t frame, int channel) {
  return static_cast<float>(frame + 1) + channel / 4.0f;
}

// A 48 kHz host-clock input of numbered frames, stamped with their exact times.
SimulatedInput onTime(int channels) {
  return SimulatedInput(
      AudioFormat(48000, channels, host), [](std::int64_t f) { return f / 48000.0; }, numbered,
      480);
}

Block readAt(RingReader& reader, double at, double ahead = 0) {
  Block block;
  reader.read(at, ahead, block);
  return block;
}

bool isSilent(const Block& block) {
  return std::all_of(block.begin(), block.end(), [](float s) { return s == 0; });
}

TEST(RingReader, CopiesAHostClockInputFrameForFrameWhileItKeepsWithin2Milliseconds) {
  // Stamps 1.5 ms late on every other buffer; from 0.6 s on, 3 ms late.
  SimulatedInput input(
      AudioFormat(48000, 2, host),
      [](std::int64_t f) {
        const double wobble = f >= 28800 ? 0.003 : ((f / 480) % 2) * 0.0015;
        return f / 48000.0 + wobble;
      },
      numbered, 480);
  RingReader reader(input.ring);
  EXPECT_FALSE(reader.follows());
  EXPECT_TRUE(isSilent(readAt(reader, 0.5)));  // no stamp yet
  std::int64_t placed = 0;
  for (int n = 10; n < 55; ++n) {
    const double at = n / 100.0;
    input.deliverUntil(at + 0.05);
    const Block block = readAt(reader, at);
    const auto first = static_cast<std::int64_t>(block[0]) - 1;
    if (n == 10) placed = first;
    // Whole frames in order, going on from where the last block ended.
    EXPECT_EQ(first, placed + (n - 10) * 480);
    for (int j = 0; j < 480; ++j) {
      ASSERT_EQ(block[2 * j], numbered(first + j, 0)) << n;
      ASSERT_EQ(block[2 * j + 1], numbered(first + j, 1)) << n;
    }
  }
  EXPECT_NEAR(static_cast<double>(placed), 0.1 * 48000, 0.0015 * 48000);
  EXPECT_FALSE(reader.follows());

  // Once 3 ms out of step the input is followed like a device and resampled for good.
  input.deliverUntil(0.65);
  const Block block = readAt(reader, 0.6);
  EXPECT_TRUE(reader.follows());
  EXPECT_GT(reader.servo().integral, 0);
  EXPECT_NE(block[2], std::round(block[2]));
  for (int n = 61; n < 120; ++n) {
    input.deliverUntil(n / 100.0 + 0.05);
    readAt(reader, n / 100.0);
  }
  EXPECT_TRUE(reader.follows());
  EXPECT_EQ(reader.recoveries(), 0);
  EXPECT_EQ(reader.missed(), 0);
}

TEST(RingReader, PlaysAOneChannelInputOnBothChannels) {
  SimulatedInput input = onTime(1);
  RingReader reader(input.ring);
  input.deliverUntil(0.15);
  const Block block = readAt(reader, 0.1);
  for (int j = 0; j < 480; ++j) {
    ASSERT_EQ(block[2 * j], numbered(4800 + j, 0));
    ASSERT_EQ(block[2 * j + 1], numbered(4800 + j, 0));
  }
}

// The times at which a signal crosses zero going upward, interpolated between samples.
std::vector<double> upwardCrossings(const std::vector<float>& samples, double rate) {
  std::vector<double> times;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      const double fraction = samples[i - 1] / (samples[i - 1] - samples[i]);
      times.push_back((static_cast<double>(i) - 1 + fraction) / rate);
    }
  }
  return times;
}

TEST(RingReader, ResamplesA44100HzToneWithoutChangingIt) {
  const double w = 2 * std::numbers::pi * 1000;
  SimulatedInput input(
      AudioFormat(44100, 2, device), [](std::int64_t f) { return f / 44100.0; },
      [w](std::int64_t f, int) { return static_cast<float>(std::sin(w * f / 44100.0)); }, 441);
  RingReader reader(input.ring);
  EXPECT_EQ(reader.resampler().reach(), 16);
  std::vector<float> left;
  double worst = 0;
  for (int n = 10; n < 110; ++n) {
    const double at = n / 100.0;
    input.deliverUntil(at + 0.05);
    const Block block = readAt(reader, at);
    for (int j = 0; j < 480; ++j) {
      const double expected = std::sin(w * (at + j / 48000.0));
      worst = std::max(
          {worst, std::abs(block[2 * j] - expected), std::abs(block[2 * j + 1] - expected)});
      left.push_back(block[2 * j]);
    }
  }
  // Every output sample is the tone at its own time on the host clock.
  EXPECT_LT(worst, 1e-3);
  const auto crossings = upwardCrossings(left, 48000);
  ASSERT_GT(crossings.size(), 900u);
  const double frequency =
      static_cast<double>(crossings.size() - 1) / (crossings.back() - crossings.front());
  EXPECT_NEAR(frequency, 1000, 0.01);
  EXPECT_EQ(reader.recoveries(), 0);
  EXPECT_EQ(reader.missed(), 0);
}

TEST(RingReader, FollowsADeviceClockRunning100PpmFast) {
  const double hostRate = 48000 * (1 + 100e-6);
  SimulatedInput input(
      AudioFormat(48000, 2, device), [=](std::int64_t f) { return f / hostRate; },
      [](std::int64_t f, int) { return static_cast<float>(std::sin(f * 0.01)); }, 512);
  RingReader reader(input.ring);
  double largestError = 0;
  for (int n = 20; n < 8000; ++n) {
    const double at = n / 100.0;
    input.deliverUntil(at + 0.1);
    readAt(reader, at);
    largestError = std::max(largestError, std::abs(reader.servo().integral));
  }
  EXPECT_NEAR(reader.servo().integral, 100e-6, 2e-6);
  EXPECT_LT(largestError, 200e-6);
  EXPECT_EQ(reader.recoveries(), 0);
  EXPECT_EQ(reader.missed(), 0);
  EXPECT_FALSE(reader.hasRateMismatch());
}

TEST(RingReader, SwitchesToANewRunWhenItsFirstFrameIsDue) {
  // From frame 24000 (0.5 s) on, the input's stamps are 150 ms later.
  SimulatedInput input(
      AudioFormat(48000, 1, device),
      [](std::int64_t f) { return f / 48000.0 + (f >= 24000 ? 0.15 : 0); },
      [](std::int64_t, int) { return 0.5f; }, 480, [](std::int64_t f) { return f / 48000.0; });
  RingReader reader(input.ring);
  std::vector<int> heard;  // frames of each block with sound
  for (int n = 10; n < 90; ++n) {
    const double at = n / 100.0;
    input.deliverUntil(at + 0.05);
    const Block block = readAt(reader, at);
    heard.push_back(static_cast<int>(
        std::count_if(block.begin(), block.end(), [](float s) { return s > 0.25f; }) / 2));
    if (n == 45) {
      ASSERT_TRUE(reader.coming());
      EXPECT_EQ(reader.coming()->start, 24000);
      EXPECT_EQ(reader.recoveries(), 0);
    }
  }
  // Sound up to the new run's first frame at 0.5 s, silence until it is due at 0.65 s, then
  // sound again.
  for (int n = 10; n < 49; ++n) EXPECT_EQ(heard[n - 10], 480) << n;
  for (int n = 51; n < 64; ++n) EXPECT_EQ(heard[n - 10], 0) << n;
  for (int n = 66; n < 90; ++n) EXPECT_EQ(heard[n - 10], 480) << n;
  EXPECT_FALSE(reader.coming());
  EXPECT_EQ(reader.current()->start, 24000);
  EXPECT_EQ(reader.recoveries(), 1);
  EXPECT_EQ(reader.missed(), 0);
}

TEST(RingReader, ReplacesItselfSilentlyWhenFarOutOfStep) {
  SimulatedInput input = onTime(2);
  RingReader reader(input.ring);
  input.deliverUntil(0.45);
  readAt(reader, 0.1);
  readAt(reader, 0.11);
  // The mix's next block is 150 ms later than the reader's position.
  const Block late = readAt(reader, 0.27);
  EXPECT_EQ(late[0], numbered(12960, 0));
  EXPECT_EQ(reader.recoveries(), 1);
  EXPECT_EQ(reader.missed(), 0);
  // The engine may ask for a new placement; that is not a recovery.
  reader.unplace();
  EXPECT_EQ(readAt(reader, 0.3)[0], numbered(14400, 0));
  EXPECT_EQ(reader.recoveries(), 1);
  // Frames not yet written are missed.
  readAt(reader, 0.455);
  EXPECT_EQ(reader.missed(), 240);
}

TEST(RingReader, MutesAnInputWhoseRateIsNotTheOneItDeclares) {
  // It says 48 kHz but delivers 44.1 kHz for its first 3 s, then 48 kHz.
  const std::int64_t change = 3 * 44100;
  SimulatedInput input(
      AudioFormat(48000, 2, device),
      [=](std::int64_t f) {
        return f < change ? f / 44100.0 : 3 + static_cast<double>(f - change) / 48000;
      },
      [](std::int64_t, int) { return 0.5f; }, 441);
  RingReader reader(input.ring);
  std::vector<bool> silent;
  for (int n = 10; n < 900; ++n) {
    const double at = n / 100.0;
    input.deliverUntil(at + 0.05);
    silent.push_back(isSilent(readAt(reader, at)));
    if (n == 150) {
      EXPECT_FALSE(reader.hasRateMismatch());
    } else if (n == 250) {
      EXPECT_TRUE(reader.hasRateMismatch());
    }
  }
  // Muted once 2 s of stamps have been measured, and until a window at the declared rate.
  for (int n = 215; n < 400; ++n) EXPECT_TRUE(silent[n - 10]) << n;
  for (int n = 720; n < 900; ++n) EXPECT_FALSE(silent[n - 10]) << n;
  EXPECT_FALSE(reader.hasRateMismatch());
}

TEST(RingReader, HoldsTheWorstLagAndLetsItFallSlowly) {
  SimulatedInput input = onTime(2);
  RingReader reader(input.ring);
  // Written 150 ms past the block: 50 ms of the mix's 200 ms budget used.
  input.deliverUntil(0.25 - 0.001);
  readAt(reader, 0.1);
  EXPECT_NEAR(reader.lag(), 0.05, 1e-9);
  // Only 20 ms past the next block: the lag rises at once.
  readAt(reader, 0.11 + 0.12, 0.1);
  EXPECT_NEAR(reader.lag(), 0.2 - 0.1 - 0.02, 1e-9);
  // Far ahead: it falls by 0.5 ms a block, never below 0.
  input.deliverUntil(1.2);
  for (int n = 0; n < 10; ++n) readAt(reader, 0.24 + n / 100.0);
  EXPECT_NEAR(reader.lag(), 0.08 - 0.005, 1e-9);
  for (int n = 10; n < 200; ++n) {
    input.deliverUntil(0.24 + n / 100.0 + 0.3);
    readAt(reader, 0.24 + n / 100.0, 0.5);
  }
  EXPECT_EQ(reader.lag(), 0);
}

}  // namespace
