#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <optional>
#include <vector>

#include "OutputKit/Encoder/StreamConfiguration.h"
#include "OutputKit/Encoder/VideoEncoder.h"
#include "StreamDecoding.h"

namespace {

using OutputKit::SharedBytes;
using OutputKit::StreamPacket;
using OutputKit::VideoEncoder;
using OutputKitTests::movingPictures;
using OutputKitTests::StreamDecoder;
using Platform::MediaTime;
using Platform::PixelBuffer;

// Every answer of an encoder, in order.
struct Answers {
  std::vector<std::optional<StreamPacket>> packets;
  std::vector<SharedBytes> configurations;

  VideoEncoder::Output output() {
    return [this](std::optional<StreamPacket> packet, SharedBytes configuration) {
      packets.push_back(std::move(packet));
      configurations.push_back(std::move(configuration));
    };
  }
  const StreamPacket& packet(std::size_t index) const { return *packets.at(index); }
};

MediaTime pictureTime(std::int64_t number) {
  return MediaTime::make(5'000'000'000 + number * 33'333'333, 1'000'000'000);
}

std::unique_ptr<VideoEncoder> encoder(StreamBase::CanvasSize size, std::int64_t bitRate,
                                      Answers& answers) {
  auto made = VideoEncoder::make(size, bitRate, answers.output());
  if (!made) ADD_FAILURE() << "no encoder, status " << made.error().status;
  return made ? std::move(*made) : nullptr;
}

// Decodes every packet with the configuration record as the decoder's extradata.
std::vector<StreamDecoder::Picture> decoded(const Answers& answers) {
  auto decoder = StreamDecoder::h264(*answers.configurations.front());
  if (!decoder) {
    ADD_FAILURE() << "the configuration record does not open a decoder";
    return {};
  }
  for (std::size_t i = 0; i < answers.packets.size(); ++i) {
    if (!answers.packets[i]) continue;
    EXPECT_TRUE(decoder->decode(*answers.packet(i).data)) << "packet " << i;
  }
  EXPECT_TRUE(decoder->drain());
  return decoder->pictures();
}

std::int64_t bytes(const Answers& answers, std::size_t from, std::size_t to) {
  std::int64_t total = 0;
  for (std::size_t i = from; i < to; ++i)
    total += static_cast<std::int64_t>(answers.packet(i).data->size());
  return total;
}

TEST(VideoEncoderTests, EveryPictureIsOneLengthPrefixedAccessUnitThatDecodesWithTheRecord) {
  Answers answers;
  auto video = encoder({640, 360}, 1'000'000, answers);
  ASSERT_TRUE(video);
  const auto pictures = movingPictures(30, 640, 360);
  for (int n = 0; n < 90; ++n) video->encode({pictures[n % 30], pictureTime(n)}, n == 10);

  ASSERT_EQ(answers.packets.size(), 90u);
  std::vector<int> keys;
  for (std::size_t n = 0; n < 90; ++n) {
    ASSERT_TRUE(answers.packets[n]) << n;
    const StreamPacket& packet = answers.packet(n);
    EXPECT_TRUE(packet.kind.isVideo());
    EXPECT_EQ(packet.time, pictureTime(static_cast<std::int64_t>(n)));
    if (packet.kind.keyframe()) keys.push_back(static_cast<int>(n));
    // Only the first key frame carries the record: the later ones have the same bytes.
    EXPECT_EQ(answers.configurations[n] != nullptr, n == 0) << n;
    // No start codes, delimiters or parameter sets in the samples: only lengths and slices.
    const auto types = OutputKitTests::nalTypes(*packet.data);
    ASSERT_TRUE(types) << n;
    for (const int type : *types) {
      EXPECT_TRUE(type == 1 || type == 5 || type == 6) << "NAL type " << type << " in " << n;
    }
  }
  // The asked key frame at 10, then one at most 60 pictures after it.
  EXPECT_EQ(keys, (std::vector<int>{0, 10, 70}));
  EXPECT_EQ(*video->lastConfiguration(), *answers.configurations[0]);

  const std::vector<std::uint8_t>& record = *answers.configurations[0];
  ASSERT_GE(record.size(), 11u);
  EXPECT_EQ(record[0], 1);     // version
  EXPECT_EQ(record[1], 100);   // High profile
  EXPECT_EQ(record[4], 0xFF);  // 4-byte lengths
  EXPECT_EQ(record[5], 0xE1);  // one sequence parameter set
  const std::size_t spsLength = (record[6] << 8) | record[7];
  const std::size_t ppsAt = 8 + spsLength;
  ASSERT_GT(record.size(), ppsAt + 3);
  EXPECT_EQ(record[ppsAt], 1);  // one picture parameter set
  const std::size_t ppsLength = (record[ppsAt + 1] << 8) | record[ppsAt + 2];
  // The High profile's fields: 4:2:0, 8 bits, no extensions.
  ASSERT_EQ(record.size(), ppsAt + 3 + ppsLength + 4);
  EXPECT_EQ(std::vector<std::uint8_t>(record.end() - 4, record.end()),
            (std::vector<std::uint8_t>{0xFD, 0xF8, 0xF8, 0x00}));
  // CABAC: after the picture and sequence set ids (both 0, one bit each) comes its flag.
  EXPECT_NE(record[ppsAt + 4] & 0x20, 0);

  const auto frames = decoded(answers);
  ASSERT_EQ(frames.size(), 90u);
  for (std::size_t n = 0; n < frames.size(); ++n) {
    EXPECT_EQ(frames[n].width, 640);
    EXPECT_EQ(frames[n].height, 360);
    EXPECT_EQ(frames[n].key, std::ranges::count(keys, static_cast<int>(n)) == 1) << n;
  }
  EXPECT_EQ(frames[0].primaries, 1);  // BT.709
  EXPECT_EQ(frames[0].transfer, 1);
  EXPECT_EQ(frames[0].matrix, 1);
  EXPECT_TRUE(frames[0].videoRange);
  EXPECT_FALSE(video->broken());
  EXPECT_FALSE(video->usesHardware());
}

TEST(VideoEncoderTests, KeyFramesComeAtMostSixtyPicturesApartWithoutBeingAsked) {
  Answers answers;
  auto video = encoder({320, 180}, 500'000, answers);
  ASSERT_TRUE(video);
  const auto pictures = movingPictures(30, 320, 180);
  for (int n = 0; n < 200; ++n) video->encode({pictures[n % 30], pictureTime(n)}, false);
  ASSERT_EQ(answers.packets.size(), 200u);
  int last = -1;
  int keys = 0;
  for (int n = 0; n < 200; ++n) {
    if (!answers.packet(static_cast<std::size_t>(n)).kind.keyframe()) continue;
    EXPECT_LE(n - last, 60) << n;
    last = n;
    ++keys;
  }
  EXPECT_GE(keys, 4);
  EXPECT_LE(200 - last, 60);
}

TEST(VideoEncoderTests, LargerPicturesAreScaledToTheEncodersSize) {
  Answers answers;
  auto video = encoder({1280, 720}, 3'000'000, answers);
  ASSERT_TRUE(video);
  const auto pictures = movingPictures(3, 1920, 1080);
  for (int n = 0; n < 3; ++n) video->encode({pictures[n], pictureTime(n)}, false);
  const auto frames = decoded(answers);
  ASSERT_EQ(frames.size(), 3u);
  for (const auto& frame : frames) {
    EXPECT_EQ(frame.width, 1280);
    EXPECT_EQ(frame.height, 720);
  }
  // The pattern is scaled, not cut: its mean brightness survives.
  double mean = 0;
  const Platform::PixelPlane& luma = pictures[2]->plane(0);
  for (std::int64_t y = 0; y < luma.rows; ++y) {
    for (std::int64_t x = 0; x < luma.width; ++x)
      mean += luma.data[y * static_cast<std::int64_t>(luma.bytesPerRow) + x];
  }
  mean /= static_cast<double>(luma.rows * luma.width);
  EXPECT_NEAR(frames[2].lumaMean, mean, 3.0);
}

// libx264 cuts each picture into slices encoded side by side, one a thread: every
// slice becomes a NAL unit of its own in the sample, and the slices decode into one picture.
TEST(VideoEncoderTests, PicturesComeInOneSliceAThreadAndTheSlicesDecodeTogether) {
  struct Case {
    int width;
    int height;
    std::int64_t bitRate;
    std::ptrdiff_t slices;
  };
  for (const Case& each : {Case{1280, 720, 3'000'000, 2}, Case{1920, 1080, 6'000'000, 4},
                           Case{2560, 1440, 12'000'000, 7}}) {
    SCOPED_TRACE(each.height);
    EXPECT_EQ(VideoEncoder::threads({each.width, each.height}), each.slices);
    Answers answers;
    auto video = encoder({each.width, each.height}, each.bitRate, answers);
    ASSERT_TRUE(video);
    const auto pictures = movingPictures(3, each.width, each.height);
    for (int n = 0; n < 3; ++n) video->encode({pictures[n], pictureTime(n)}, false);
    ASSERT_EQ(answers.packets.size(), 3u);
    for (std::size_t n = 0; n < 3; ++n) {
      ASSERT_TRUE(answers.packets[n]);
      const auto types = OutputKitTests::nalTypes(*answers.packet(n).data);
      ASSERT_TRUE(types);
      EXPECT_EQ(std::ranges::count(*types, n == 0 ? 5 : 1), each.slices) << n;
    }
    const auto frames = decoded(answers);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].width, each.width);
    EXPECT_EQ(frames[0].height, each.height);
  }
}

// Hard content: a second of pictures of random pixels, shown over and over, so every picture
// differs wholly from the one before.
TEST(VideoEncoderTests, NoSecondSpendsMoreThanTheCeilingAndNewRatesAreTaken) {
  Answers answers;
  auto video = encoder({640, 360}, 6'000'000, answers);
  ASSERT_TRUE(video);
  const auto noise = movingPictures(30, 640, 360, true);
  for (int n = 0; n < 300; ++n) video->encode({noise[n % 30], pictureTime(n)}, false);
  ASSERT_EQ(answers.packets.size(), 300u);
  const auto largestWindow = [&](std::size_t from, std::size_t to, std::int64_t ceiling) {
    for (std::size_t first = from; first + 30 <= to; ++first) {
      std::int64_t biggest = 0;
      for (std::size_t n = first; n < first + 30; ++n) {
        biggest = std::max<std::int64_t>(biggest,
                                         static_cast<std::int64_t>(answers.packet(n).data->size()));
      }
      EXPECT_LE(bytes(answers, first, first + 30), ceiling + biggest) << "window from " << first;
    }
  };
  // 120 % of 6,000,000 bits in any one second, and near 6,000,000 on average.
  largestWindow(0, 300, 900'000);
  EXPECT_NEAR(static_cast<double>(bytes(answers, 30, 300)) * 8 / 9, 6'000'000, 600'000);

  video->setBitRate(3'000'000);
  EXPECT_EQ(video->bitRate(), 3'000'000);
  for (int n = 300; n < 450; ++n) video->encode({noise[n % 30], pictureTime(n)}, false);
  ASSERT_EQ(answers.packets.size(), 450u);
  // The new rate is taken at once. The first second may still spend what the rate buffer
  // held; after it no second holds more than 120 % of the new rate, and they average near it.
  largestWindow(330, 450, 450'000);
  EXPECT_NEAR(static_cast<double>(bytes(answers, 330, 450)) * 8 / 4, 3'000'000, 300'000);
}

TEST(VideoEncoderTests, RatesOutsideWhatLibx264TakesAreHeldInsideIt) {
  Answers answers;
  auto video = encoder({320, 180}, 0, answers);
  ASSERT_TRUE(video);
  EXPECT_EQ(video->bitRate(), VideoEncoder::lowestBitRate);
  const auto noise = movingPictures(30, 320, 180, true);
  struct Case {
    std::int64_t asked;
    std::int64_t held;
  };
  const std::vector<Case> cases = {{0, 100'000}, {-1, 100'000}, {1'000'000'000'000, 1'789'569'705}};
  std::size_t from = 0;
  for (const Case& c : cases) {
    video->setBitRate(c.asked);
    EXPECT_EQ(video->bitRate(), c.held) << c.asked;
    for (int n = 0; n < 60; ++n) video->encode({noise[n % 30], pictureTime(n)}, false);
    ASSERT_EQ(answers.packets.size(), from + 60);
    for (std::size_t n = from; n < from + 60; ++n) ASSERT_TRUE(answers.packets[n]) << n;
    if (c.held == 100'000) {
      // Not constant quality, which would spend tens of kilobytes on every noise picture:
      // the second second stays near 100,000 bits.
      EXPECT_LT(bytes(answers, from + 30, from + 60), 3 * 100'000 / 8) << c.asked;
    }
    from += 60;
  }
  EXPECT_FALSE(video->broken());
  EXPECT_EQ(decoded(answers).size(), 180u);
}

TEST(VideoEncoderTests, OddSizesAreRefusedWithTheStatusOfAnInvalidArgument) {
  Answers answers;
  for (const StreamBase::CanvasSize size :
       {StreamBase::CanvasSize{1, 1}, StreamBase::CanvasSize{641, 360},
        StreamBase::CanvasSize{640, 361}}) {
    auto made = VideoEncoder::make(size, 1'000'000, answers.output());
    ASSERT_FALSE(made) << size.width << "x" << size.height;
    EXPECT_EQ(made.error().status, -EINVAL);
  }
  EXPECT_TRUE(answers.packets.empty());
  // The smallest even size is taken.
  auto smallest = VideoEncoder::make({2, 2}, 1'000'000, answers.output());
  ASSERT_TRUE(smallest);
  (*smallest)->encode({OutputKitTests::movingPictures(1, 2, 2).front(), pictureTime(0)}, false);
  ASSERT_EQ(answers.packets.size(), 1u);
  EXPECT_TRUE(answers.packets[0]);
}

TEST(VideoEncoderTests, BadPicturesAreAnsweredWithoutAPacketAndGoodOnesStillGoIn) {
  Answers answers;
  auto video = encoder({320, 180}, 500'000, answers);
  ASSERT_TRUE(video);
  const auto good = movingPictures(1, 320, 180).front();
  auto huge = PixelBuffer::make(8192, 8192, Platform::PixelFormat::yuv420VideoRange);
  for (int plane = 0; plane < 2; ++plane) {
    std::memset(huge->plane(plane).data, 128,
                huge->plane(plane).bytesPerRow * static_cast<std::size_t>(huge->plane(plane).rows));
  }
  struct Case {
    PixelBuffer::Ref picture;
    std::int64_t number;
    bool packet;
  };
  const std::vector<Case> cases = {
      {good, 10, true},
      {movingPictures(1, 321, 181).front(), 11, true},  // odd sizes are scaled like any other
      {movingPictures(1, 1, 1).front(), 12, true},
      {huge, 13, true},
      {good, 5, true},  // a time earlier than the last is the packet's time all the same
      {PixelBuffer::make(320, 180, Platform::PixelFormat::bgra), 14, false},
      {nullptr, 15, false},
      {good, 16, true},
  };
  for (const Case& c : cases) video->encode({c.picture, pictureTime(c.number)}, false);
  ASSERT_EQ(answers.packets.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ASSERT_EQ(answers.packets[i].has_value(), cases[i].packet) << i;
    if (cases[i].packet) {
      EXPECT_EQ(answers.packet(i).time, pictureTime(cases[i].number)) << i;
    }
  }
  // A picture the encoder could not take marks it broken, for good.
  EXPECT_TRUE(video->broken());
  EXPECT_EQ(decoded(answers).size(), 6u);
}

TEST(VideoEncoderTests, CompletingAnswersEveryPictureAndTakesNoMore) {
  Answers answers;
  auto video = encoder({320, 180}, 500'000, answers);
  ASSERT_TRUE(video);
  const auto pictures = movingPictures(2, 320, 180);
  video->encode({pictures[0], pictureTime(0)}, false);
  video->encode({pictures[1], pictureTime(1)}, false);
  video->complete();
  EXPECT_EQ(answers.packets.size(), 2u);
  video->encode({pictures[0], pictureTime(2)}, false);
  ASSERT_EQ(answers.packets.size(), 3u);
  EXPECT_FALSE(answers.packets[2]);
  EXPECT_TRUE(video->broken());
}

}  // namespace
