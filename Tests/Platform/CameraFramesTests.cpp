#include "Platform/Capture/Camera/CameraFrames.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <random>

#include "Support/Camera/TestPictures.h"

namespace Platform {
namespace {

using TestSupport::TestPictures;

CameraDevice::Picture pictureOf(std::uint32_t fourCC, std::uint32_t width, std::uint32_t height,
                                bool fullRange, std::uint32_t bytesPerLine = 0) {
  CameraDevice::Picture picture;
  picture.fourCC = fourCC;
  picture.width = width;
  picture.height = height;
  picture.bytesPerLine = bytesPerLine;
  picture.fullRange = fullRange;
  picture.tags.matrix = static_cast<YCbCrMatrix>(6);
  return picture;
}

// The luma and chroma codes at the picture's centre.
std::array<int, 3> centreOf(const PixelBuffer& buffer) {
  const PixelPlane& luma = buffer.plane(0);
  const PixelPlane& chroma = buffer.plane(1);
  const std::size_t row = static_cast<std::size_t>(buffer.height() / 2);
  const std::size_t column = static_cast<std::size_t>(buffer.width() / 2) & ~std::size_t{1};
  return {luma.data[row * luma.bytesPerRow + column],
          chroma.data[(row / 2) * chroma.bytesPerRow + column],
          chroma.data[(row / 2) * chroma.bytesPerRow + column + 1]};
}

void expectNear(const std::array<int, 3>& got, const std::array<int, 3>& expected,
                const std::string& name) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], expected[i], 2) << name << " component " << i;
}

TEST(CameraFrames, ConvertsEachTakenFormatToVideoRangeNV12) {
  CameraFrames frames;
  const TestPictures::YCbCr grey{200, 100, 160};
  // Full range 200 is 16 + 200 × 219 / 255 in video range; chroma about 128.
  const std::array<int, 3> videoRange = {188, 103, 156};

  auto packed = TestPictures::yuyv(64, 48, grey);
  auto buffer = frames.convert(pictureOf(V4L2_PIX_FMT_YUYV, 64, 48, true), packed);
  ASSERT_TRUE(buffer);
  EXPECT_EQ(buffer->format(), PixelFormat::yuv420VideoRange);
  EXPECT_EQ(buffer->colourTags().matrix, static_cast<YCbCrMatrix>(6));
  expectNear(centreOf(*buffer), videoRange, "YUYV full range");

  buffer = frames.convert(pictureOf(V4L2_PIX_FMT_YUYV, 64, 48, false), packed);
  ASSERT_TRUE(buffer);
  expectNear(centreOf(*buffer), {200, 100, 160}, "YUYV video range");

  // An odd number of rows: the last chroma row stands for the last row alone.
  buffer =
      frames.convert(pictureOf(V4L2_PIX_FMT_YUYV, 64, 47, false), TestPictures::yuyv(64, 47, grey));
  ASSERT_TRUE(buffer);
  EXPECT_EQ(buffer->plane(1).data[23 * buffer->plane(1).bytesPerRow + 2], 100);

  std::vector<std::uint8_t> uyvy(packed.size());
  for (std::size_t i = 0; i + 1 < packed.size(); i += 2) {
    uyvy[i] = packed[i + 1];
    uyvy[i + 1] = packed[i];
  }
  buffer = frames.convert(pictureOf(V4L2_PIX_FMT_UYVY, 64, 48, false), uyvy);
  ASSERT_TRUE(buffer);
  expectNear(centreOf(*buffer), {200, 100, 160}, "UYVY");

  std::vector<std::uint8_t> planar(64 * 48, 200);
  planar.resize(64 * 48 + 32 * 24, 100);
  planar.resize(64 * 48 + 2 * 32 * 24, 160);
  buffer = frames.convert(pictureOf(V4L2_PIX_FMT_YUV420, 64, 48, false), planar);
  ASSERT_TRUE(buffer);
  expectNear(centreOf(*buffer), {200, 100, 160}, "YU12");

  std::vector<std::uint8_t> nv12(64 * 48, 200);
  for (int i = 0; i < 32 * 24; ++i) {
    nv12.push_back(100);
    nv12.push_back(160);
  }
  buffer = frames.convert(pictureOf(V4L2_PIX_FMT_NV12, 64, 48, false), nv12);
  ASSERT_TRUE(buffer);
  expectNear(centreOf(*buffer), {200, 100, 160}, "NV12");

  const auto jpeg = TestPictures::jpeg(64, 48, grey);
  buffer = frames.convert(pictureOf(V4L2_PIX_FMT_MJPEG, 64, 48, true), jpeg);
  ASSERT_TRUE(buffer);
  expectNear(centreOf(*buffer), videoRange, "MJPG");

  const auto bare = TestPictures::withoutHuffmanTables(jpeg);
  ASSERT_LT(bare.size(), jpeg.size());
  buffer = frames.convert(pictureOf(V4L2_PIX_FMT_MJPEG, 64, 48, true), bare);
  ASSERT_TRUE(buffer);
  expectNear(centreOf(*buffer), videoRange, "MJPG without Huffman tables");
}

TEST(CameraFrames, APictureThatDoesNotMatchItsFormatGivesNone) {
  CameraFrames frames;
  auto packed = TestPictures::yuyv(64, 48, {});
  packed.pop_back();
  EXPECT_FALSE(frames.convert(pictureOf(V4L2_PIX_FMT_YUYV, 64, 48, false), packed));
  // Rows the device says are longer than the bytes that came.
  EXPECT_FALSE(frames.convert(pictureOf(V4L2_PIX_FMT_YUYV, 64, 48, false, 256),
                              TestPictures::yuyv(64, 48, {})));
  EXPECT_FALSE(frames.convert(pictureOf(V4L2_PIX_FMT_NV12, 64, 48, false),
                              std::vector<std::uint8_t>(64 * 48)));
  EXPECT_FALSE(
      frames.convert(pictureOf(V4L2_PIX_FMT_MJPEG, 64, 48, true), TestPictures::jpeg(32, 48, {})));
  auto cut = TestPictures::jpeg(64, 48, {});
  cut.resize(cut.size() / 2);
  EXPECT_FALSE(frames.convert(pictureOf(V4L2_PIX_FMT_MJPEG, 64, 48, true), cut));
  EXPECT_FALSE(frames.convert(pictureOf(V4L2_PIX_FMT_MJPEG, 64, 48, true), {}));
}

TEST(CameraFrames, TakesItsBuffersFromAPoolOfSix) {
  CameraFrames frames;
  const auto packed = TestPictures::yuyv(64, 48, {});
  std::vector<PixelBuffer::Ref> held;
  for (int i = 0; i < CameraFrames::poolLimit; ++i) {
    held.push_back(frames.convert(pictureOf(V4L2_PIX_FMT_YUYV, 64, 48, false), packed));
    ASSERT_TRUE(held.back());
  }
  EXPECT_FALSE(frames.convert(pictureOf(V4L2_PIX_FMT_YUYV, 64, 48, false), packed));
  const PixelBuffer* first = held.front().get();
  held.erase(held.begin());
  EXPECT_EQ(frames.convert(pictureOf(V4L2_PIX_FMT_YUYV, 64, 48, false), packed).get(), first);
}

// Two thousand damaged JPEGs: each gives a picture or none, and never more than the picture.
TEST(CameraFrames, DamagedJPEGsNeverCrash) {
  CameraFrames frames;
  const auto good = TestPictures::jpeg(64, 48, {90, 120, 130});
  std::mt19937 random(26);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::uint8_t> bytes = good;
    switch (round % 4) {
      case 0:
        bytes.resize(random() % bytes.size());
        break;
      case 1:
        for (int flips = 0; flips < 8; ++flips)
          bytes[random() % bytes.size()] ^= 1 << (random() % 8);
        break;
      case 2:
        for (std::size_t i = 2 + random() % 200; i < bytes.size(); ++i) {
          bytes[i] = static_cast<std::uint8_t>(random());
        }
        break;
      default:
        bytes.resize(random() % 4096);
        for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
        break;
    }
    const auto buffer = frames.convert(pictureOf(V4L2_PIX_FMT_MJPEG, 64, 48, true), bytes);
    if (buffer) {
      EXPECT_EQ(buffer->width(), 64);
    }
  }
}

}  // namespace
}  // namespace Platform
