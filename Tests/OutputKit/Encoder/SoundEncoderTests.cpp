#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "OutputKit/Encoder/SoundEncoder.h"
#include "OutputKit/Encoder/StreamConfiguration.h"
#include "StreamDecoding.h"

namespace {

using OutputKit::SoundEncoder;
using OutputKit::StreamPacket;
using Platform::MediaTime;
using StreamBase::AudioBlock;

// An odd start on the host clock's nanoseconds, so that rounding to ticks shows.
const MediaTime start = MediaTime::make(7'000'000'123, 1'000'000'000);

std::unique_ptr<SoundEncoder> encoder() {
  auto made = SoundEncoder::make(128'000);
  EXPECT_TRUE(made);
  return made;
}

AudioBlock silentBlock(const MediaTime& at) { return AudioBlock::silence(at); }

// A 1 kHz sine at half scale, at sample frame `frame`.
float sine(std::int64_t frame) {
  return static_cast<float>(
      0.5 * std::sin(2 * std::numbers::pi * 1000.0 * static_cast<double>(frame) / 48000.0));
}

// The sine in both channels, continuing from sample frame `first`.
AudioBlock sineBlock(std::int64_t first, const MediaTime& at) {
  AudioBlock::Samples samples{};
  for (int i = 0; i < AudioBlock::frames; ++i)
    samples[2 * i] = samples[2 * i + 1] = sine(first + i);
  return {samples, at};
}

// Block `n` of a run with no gaps.
MediaTime onTime(std::int64_t n) { return start.advanced(static_cast<double>(n) / 100); }

// Packet k of the time line: (1024 k − padding) sample frames after the start.
MediaTime packetTime(std::int64_t k, int padding) {
  return start.advanced(static_cast<double>(1024 * k - padding) / 48000);
}

TEST(SoundEncoderTests, APacketsTimeFollowsFromTheFirstBlockAndTheEncodersPadding) {
  auto sound = encoder();
  ASSERT_TRUE(sound);
  // FFmpeg's own encoder primes with 1024 sample frames (another encoder's 2112 would put the
  // sound 22.7 ms early against the pictures).
  EXPECT_EQ(sound->padding(), 1024);
  std::vector<StreamPacket> packets;
  // Blocks on time, one late by 25 ms, early ones that overlap what was fed: whatever the
  // arrivals, the packets lie on one line.
  std::vector<MediaTime> times;
  for (int n = 0; n < 50; ++n) times.push_back(onTime(n));
  times.push_back(onTime(50).advanced(0.025));
  for (int n = 0; n < 50; ++n) times.push_back(times.back().advanced(n % 7 == 3 ? 0.005 : 0.01));
  for (const MediaTime& time : times) {
    for (StreamPacket& packet : sound->encode(silentBlock(time))) packets.push_back(packet);
    if (packets.empty()) {
      EXPECT_EQ(sound->filledBlocks(), 0);
    }
  }
  ASSERT_GT(packets.size(), 40u);
  for (std::size_t k = 0; k < packets.size(); ++k) {
    EXPECT_TRUE(packets[k].kind.isAudio());
    EXPECT_EQ(packets[k].time, packetTime(static_cast<std::int64_t>(k), 1024)) << k;
    EXPECT_EQ(packets[k].time.timescale, start.timescale);
  }
}

TEST(SoundEncoderTests, LateBlocksAreFollowedByWholeSilentBlocksAndEarlyOnesAreNot) {
  struct Case {
    double late;  // seconds after the expected time
    std::int64_t filled;
  };
  const std::vector<Case> cases = {{0.025, 3}, {0.014, 1}, {0.004, 0}, {0, 0}, {-0.005, 0}};
  for (const Case& c : cases) {
    auto sound = encoder();
    ASSERT_TRUE(sound);
    std::size_t packets = 0;
    for (int n = 0; n < 20; ++n) packets += sound->encode(silentBlock(onTime(n))).size();
    packets += sound->encode(silentBlock(onTime(20).advanced(c.late))).size();
    EXPECT_EQ(sound->filledBlocks(), c.filled) << c.late;
    // Every block, the silent ones included, went into the encoder: as many packets came out
    // as from that many blocks on time.
    auto steady = encoder();
    std::size_t steadyPackets = 0;
    for (int n = 0; n < 21 + c.filled; ++n)
      steadyPackets += steady->encode(silentBlock(onTime(n))).size();
    EXPECT_EQ(packets, steadyPackets) << c.late;
  }
}

TEST(SoundEncoderTests, ABlockAWholeBlockBehindTheSoundIsLeftOutSoLaterSoundStaysOnTime) {
  struct Case {
    double behind;  // seconds before the expected time
    std::int64_t left;
  };
  const std::vector<Case> cases = {{0.01, 1}, {0.03, 1}, {0.009, 0}, {0.005, 0}};
  for (const Case& c : cases) {
    auto sound = encoder();
    ASSERT_TRUE(sound);
    for (int n = 0; n < 20; ++n) sound->encode(silentBlock(onTime(n)));
    sound->encode(silentBlock(onTime(20).advanced(-c.behind)));
    EXPECT_EQ(sound->lateBlocks(), c.left) << c.behind;
    // The next block on time meets the line where it stands: nothing filled, nothing left out.
    sound->encode(silentBlock(onTime(20 + 1 - c.left)));
    EXPECT_EQ(sound->lateBlocks(), c.left) << c.behind;
    EXPECT_EQ(sound->filledBlocks(), 0) << c.behind;
  }
  // Blocks repeated again and again (a source delivering the same stretch twice) give the
  // packets, at the times, that the blocks on time alone give.
  auto twice = encoder();
  auto once = encoder();
  ASSERT_TRUE(twice && once);
  std::vector<MediaTime> twiceTimes;
  std::vector<MediaTime> onceTimes;
  for (int n = 0; n < 200; ++n) {
    for (int again = 0; again < 2; ++again) {
      for (const StreamPacket& packet : twice->encode(silentBlock(onTime(n)))) {
        twiceTimes.push_back(packet.time);
      }
    }
    for (const StreamPacket& packet : once->encode(silentBlock(onTime(n)))) {
      onceTimes.push_back(packet.time);
    }
  }
  EXPECT_EQ(twice->lateBlocks(), 200);
  EXPECT_GT(onceTimes.size(), 80u);
  EXPECT_EQ(twiceTimes, onceTimes);
}

TEST(SoundEncoderTests, AGapLongerThanTenSecondsIsFilledTenSecondsAtATime) {
  auto sound = encoder();
  ASSERT_TRUE(sound);
  sound->encode(silentBlock(onTime(0)));
  const MediaTime late = onTime(1).advanced(30);
  std::vector<std::int64_t> filled;
  for (int n = 0; n < 5; ++n) {
    sound->encode(silentBlock(late.advanced(n * 0.01)));
    filled.push_back(sound->filledBlocks());
  }
  // 30 s behind: 10 s filled at each block until the line has caught up with the clock.
  EXPECT_EQ(filled, (std::vector<std::int64_t>{1000, 2000, 3000, 3000, 3000}));
}

// What comes out of a decoder given 0x11 0x90 lines up with what went in, sample for sample,
// once the encoder's padding is taken off the front.
TEST(SoundEncoderTests, ASineComesBackInPlaceOnceThePaddingIsTakenOff) {
  auto sound = encoder();
  ASSERT_TRUE(sound);
  auto decoder = OutputKitTests::StreamDecoder::aac(OutputKit::StreamConfiguration::audio);
  ASSERT_TRUE(decoder);
  for (int n = 0; n < 100; ++n) {
    for (const StreamPacket& packet : sound->encode(sineBlock(n * 480, onTime(n)))) {
      ASSERT_TRUE(decoder->decode(*packet.data));
    }
  }
  EXPECT_EQ(decoder->channels(), 2);
  EXPECT_EQ(decoder->sampleRate(), 48000);
  const std::vector<float>& out = decoder->sound();
  const std::size_t padding = static_cast<std::size_t>(sound->padding());
  ASSERT_GT(out.size() / 2, padding + 24000);
  const auto decodedAt = [&](int frame) {
    return out[2 * (padding + static_cast<std::size_t>(frame))];
  };
  // The shift at which the decoded sound best matches the input, over half a second, looked
  // for within less than half the sine's period of 48 samples.
  int bestShift = 0;
  double best = -1;
  for (int shift = -20; shift <= 20; ++shift) {
    double sum = 0;
    for (int i = 4800; i < 28800; ++i) sum += sine(i + shift) * decodedAt(i);
    if (sum > best) {
      best = sum;
      bestShift = shift;
    }
  }
  EXPECT_LE(std::abs(bestShift), 1);
  double error = 0;
  for (int i = 4800; i < 28800; ++i)
    error = std::max<double>(error, std::abs(sine(i) - decodedAt(i)));
  EXPECT_LT(error, 0.1);
}

TEST(SoundEncoderTests, SamplesThatAreNotNumbersCostNoPacket) {
  auto clean = encoder();
  auto spoilt = encoder();
  ASSERT_TRUE(clean && spoilt);
  std::size_t cleanPackets = 0;
  std::vector<StreamPacket> packets;
  for (int n = 0; n < 60; ++n) {
    AudioBlock block = sineBlock(n * 480, onTime(n));
    cleanPackets += clean->encode(block).size();
    if (n % 10 == 5) {
      block.samples[17] = std::numeric_limits<float>::quiet_NaN();
      block.samples[18] = std::numeric_limits<float>::infinity();
      block.samples[19] = -std::numeric_limits<float>::infinity();
    }
    for (StreamPacket& packet : spoilt->encode(block)) packets.push_back(packet);
  }
  EXPECT_EQ(packets.size(), cleanPackets);
  auto decoder = OutputKitTests::StreamDecoder::aac(OutputKit::StreamConfiguration::audio);
  ASSERT_TRUE(decoder);
  for (std::size_t k = 0; k < packets.size(); ++k) {
    EXPECT_EQ(packets[k].time, packetTime(static_cast<std::int64_t>(k), spoilt->padding()));
    EXPECT_TRUE(decoder->decode(*packets[k].data)) << k;
  }
  for (const float sample : decoder->sound()) ASSERT_TRUE(std::isfinite(sample));
}

}  // namespace
