/*
 * Feeds the H.264 and AAC encoders made-up pictures and sound and checks the packets they append
 * to the caller's vector. Input goes in by rising time, and a test that accounts for the whole
 * output drains the encoder first, since input may be held back until then. Picture times count
 * 1/90,000 s, while sound times count frames. Settings or pictures an encoder cannot take must
 * come back as failures.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "Platform/Codec/AacEncoder.h"
#include "Platform/Codec/H264Encoder.h"
#include "Platform/Media/PixelBuffer.h"

namespace Platform {
namespace {

// A '420v' picture whose every byte is `byte(plane, x, y)`.
template <class Byte>
PixelBuffer::Ref pictureOf(int width, int height, Byte byte) {
  auto picture = PixelBuffer::make(width, height, PixelFormat::yuv420VideoRange);
  // Plane 0 is luma and plane 1 the interleaved chroma. The loops run over bytesPerRow and not the
  // width, so x counts bytes and any padding at the end of a row is filled too.
  for (int plane = 0; plane < 2; ++plane) {
    const PixelPlane& rows = picture->plane(plane);
    for (std::int64_t y = 0; y < rows.rows; ++y) {
      for (std::size_t x = 0; x < rows.bytesPerRow; ++x) {
        rows.data[y * static_cast<std::int64_t>(rows.bytesPerRow) + static_cast<std::int64_t>(x)] =
            byte(plane, x, y);
      }
    }
  }
  return picture;
}

PixelBuffer::Ref greyPicture(int width, int height, std::uint8_t shade) {
  return pictureOf(width, height, [&](int plane, std::size_t x, std::int64_t y) {
    // The luma gets a faint pattern of 0 to 6 above the shade: at x = 3, y = 4 it is 12 % 7 = 5. A
    // chroma of 128 is neutral, which keeps the picture grey.
    return plane == 0 ? static_cast<std::uint8_t>(shade + (static_cast<std::int64_t>(x) * y) % 7)
                      : std::uint8_t{128};
  });
}

// A picture of noise, which takes all the bits an encoder is given.
PixelBuffer::Ref noisePicture(int width, int height, std::uint32_t seed) {
  // The seed is captured by reference and moves on with each byte, so neighbouring bytes differ
  // while the same starting seed always gives the same picture.
  return pictureOf(width, height, [&](int, std::size_t, std::int64_t) {
    seed = seed * 1664525u + 1013904223u;
    // The top byte is used because the low bits of such a generator repeat after short periods.
    // The remainder keeps the result within 16 to 235, the video range of luma: a top byte of 255
    // gives 16 + 35 = 51.
    return static_cast<std::uint8_t>(16 + (seed >> 24) % 220);
  });
}

std::unique_ptr<H264Encoder> videoEncoder(double keyIntervalSeconds = 2) {
  H264Encoder::Settings settings;
  settings.width = 160;
  settings.height = 96;
  settings.bitRate = 500'000;
  settings.keyIntervalSeconds = keyIntervalSeconds;
  settings.lowLatency = true;
  auto encoder = H264Encoder::make(settings);
  // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is recorded here
  // and null is returned. Callers must check the pointer before using it.
  EXPECT_TRUE(encoder) << (encoder ? "" : encoder.error().sentence);
  return encoder ? std::move(*encoder) : nullptr;
}

// Picture times at 30 a second in ticks of 1/90,000 s; key frames come by time, not by count,
// and when asked for.
TEST(H264Encoder, KeyFramesComeByTimeAndWhenAsked) {
  auto encoder = videoEncoder(1);
  ASSERT_TRUE(encoder);
  EXPECT_FALSE(encoder->header().empty());  // SPS and PPS for the container
  std::vector<EncodedPacket> packets;
  // 15 pictures a second for 2 s, then 30 a second: keys at 0 s, 1 s, 2 s, the asked one and 3 s.
  std::vector<std::int64_t> times;
  // These times end at 29 × 6000 = 174,000, so the next run, starting at 180,000, follows without
  // a gap or a repeated time.
  for (int i = 0; i < 30; ++i) times.push_back(i * 6000);
  for (int i = 0; i < 45; ++i) times.push_back(180'000 + i * 3000);
  for (const std::int64_t pts : times) {
    // The picture at 210,000 lies between whole seconds, so a key frame there can only come from
    // asking.
    const bool ask = pts == 180'000 + 10 * 3000;
    ASSERT_TRUE(encoder->encode(greyPicture(160, 96, static_cast<std::uint8_t>(40 + pts % 50)), pts,
                                ask, packets));
  }
  ASSERT_TRUE(encoder->drain(packets));
  ASSERT_EQ(packets.size(), times.size());
  std::vector<std::int64_t> keys;
  for (const EncodedPacket& packet : packets) {
    EXPECT_EQ(packet.pts, packet.dts);  // no B-frames
    if (packet.key) keys.push_back(packet.pts);
  }
  // An interval counted as 30 pictures would miss the key at 90,000, as only 15 pictures have
  // passed by then. The asked key restarts the interval, so the next comes at 210,000 + 90,000 =
  // 300,000 and not at 270,000.
  EXPECT_EQ(keys, (std::vector<std::int64_t>{0, 90'000, 180'000, 210'000, 300'000}));
}

TEST(H264Encoder, RefusesPicturesOfAnotherSizeOrFormat) {
  auto encoder = videoEncoder();
  ASSERT_TRUE(encoder);
  std::vector<EncodedPacket> packets;
  // First the size is wrong, then only the format. The good picture afterwards reuses time 0,
  // which shows that a refusal leaves the encoder usable.
  EXPECT_FALSE(encoder->encode(greyPicture(320, 96, 50), 0, false, packets));
  EXPECT_FALSE(encoder->encode(PixelBuffer::make(160, 96, PixelFormat::bgra), 0, false, packets));
  EXPECT_TRUE(encoder->encode(greyPicture(160, 96, 50), 0, false, packets));
}

TEST(H264Encoder, RefusesOddSizesBeforeLibx264SeesThem) {
  // libx264 leaks on each refused open, which the leak checker of the sanitized build reports.
  for (const auto& [width, height] : {std::pair{1, 1}, std::pair{641, 360}, std::pair{640, 361},
                                      std::pair{0, 2}, std::pair{-2, 2}}) {
    H264Encoder::Settings settings;
    settings.width = width;
    settings.height = height;
    auto encoder = H264Encoder::make(settings);
    ASSERT_FALSE(encoder) << width << "x" << height;
    EXPECT_EQ(encoder.error().code, std::errc::invalid_argument);
  }
  // The smallest even size must still open, so the check above may not refuse more than it has to.
  H264Encoder::Settings smallest;
  smallest.width = 2;
  smallest.height = 2;
  smallest.bitRate = 500'000;
  EXPECT_TRUE(H264Encoder::make(smallest));
}

TEST(H264Encoder, TakesANewBitRateFromTheNextPicture) {
  auto encoder = videoEncoder();
  ASSERT_TRUE(encoder);
  std::vector<EncodedPacket> packets;
  std::int64_t before = 0;
  std::int64_t after = 0;
  for (int i = 0; i < 150; ++i) {
    // Picture 60 has the time 180,000, so the pictures counted in `before`, 30 to 59, were all
    // encoded at the old rate.
    if (i == 60) encoder->setBitRate(100'000);
    // The encoder appends to the vector, so without clearing it the sizes of earlier packets would
    // be added again on each turn.
    packets.clear();
    ASSERT_TRUE(encoder->encode(noisePicture(160, 96, static_cast<std::uint32_t>(i)), i * 3000,
                                false, packets));
    for (const EncodedPacket& packet : packets) {
      // The second before the change against the second after it, once it has settled.
      if (packet.pts >= 90'000 && packet.pts < 180'000)
        before += static_cast<std::int64_t>(packet.bytes.size());
      // Pictures 120 to 149 are counted here. Those from 60 to 119 are left out while the rate
      // control adapts.
      if (packet.pts >= 360'000) after += static_cast<std::int64_t>(packet.bytes.size());
    }
  }
  EXPECT_EQ(encoder->settings().bitRate, 100'000);
  // The rate falls to a fifth, from 500,000 to 100,000. Asking only for less than a third leaves
  // room for the encoder to miss its target.
  EXPECT_LT(after * 3, before);
}

TEST(AacEncoder, EncodesBlocksOfAnyLengthWithItsPrimingFirst) {
  auto encoder = AacEncoder::make({128'000, 48'000, 2});
  ASSERT_TRUE(encoder) << encoder.error().sentence;
  EXPECT_EQ((*encoder)->frameSize(), 1024);
  EXPECT_EQ((*encoder)->initialPadding(), 1024);
  EXPECT_FALSE((*encoder)->header().empty());
  std::vector<EncodedPacket> packets;
  // A block holds 480 frames of two channels. That is less than the 1024 frames of a packet, so
  // the encoder has to carry a remainder from call to call.
  std::vector<float> block(2 * 480, 0.1f);
  for (int i = 0; i < 10; ++i) ASSERT_TRUE((*encoder)->append(block, packets));  // 4800 frames
  ASSERT_TRUE((*encoder)->appendSilence(700, packets));
  ASSERT_TRUE((*encoder)->drain(packets));
  ASSERT_FALSE(packets.empty());
  // The priming lies before time zero, so that the first frame of real sound falls at 0.
  EXPECT_EQ(packets.front().pts, -1024);
  std::int64_t frames = 0;
  for (std::size_t i = 0; i < packets.size(); ++i) {
    if (i > 0) {
      // Each packet must start where the one before it ended, without gap or overlap.
      EXPECT_EQ(packets[i].pts, packets[i - 1].pts + packets[i - 1].duration);
    }
    frames += packets[i].duration;
  }
  // The sum is 6524, which is six blocks of 1024 and 380 frames more. The last duration therefore
  // has to tell the real length and not that of a full block.
  EXPECT_EQ(frames, 1024 + 4800 + 700);
}

TEST(AacEncoder, RefusesChannelCountsItCannotTake) {
  EXPECT_FALSE(AacEncoder::make({128'000, 48'000, 0}));
  EXPECT_FALSE(AacEncoder::make({128'000, 48'000, 9}));
}

}  // namespace
}  // namespace Platform
