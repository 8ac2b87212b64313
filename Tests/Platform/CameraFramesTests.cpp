#include "Platform/Capture/Camera/CameraFrames.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Support/Camera/TestPictures.h"

namespace Platform {
namespace {

using TestSupport::TestPictures;

constexpr auto bt601 = static_cast<YCbCrMatrix>(6);
constexpr auto bt709 = static_cast<YCbCrMatrix>(1);

CameraDevice::Picture pictureOf(std::uint32_t fourCC, std::uint32_t width, std::uint32_t height,
                                bool fullRange, std::uint32_t bytesPerLine = 0,
                                std::optional<YCbCrMatrix> matrix = bt601) {
  CameraDevice::Picture picture;
  picture.fourCC = fourCC;
  picture.width = width;
  picture.height = height;
  picture.bytesPerLine = bytesPerLine;
  picture.fullRange = fullRange;
  picture.tags.matrix = matrix;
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

std::vector<std::uint8_t> uyvyOf(const std::vector<std::uint8_t>& yuyv) {
  std::vector<std::uint8_t> uyvy(yuyv.size());
  for (std::size_t i = 0; i + 1 < yuyv.size(); i += 2) {
    uyvy[i] = yuyv[i + 1];
    uyvy[i + 1] = yuyv[i];
  }
  return uyvy;
}

struct Conversion {
  std::string name;
  CameraDevice::Picture picture;
  std::vector<std::uint8_t> bytes;
  std::array<int, 3> centre;  // BT.709 video range
};

TEST(CameraFrames, ConvertsEachTakenFormatToBT709VideoRangeNV12) {
  const TestPictures::YCbCr grey{200, 100, 160};
  // The grey in BT.709 video range: from full range, 16 + 200 × 219 / 255 and chroma nearer 128;
  // from BT.601 numbers, the same colour by BT.709's weights.
  const std::array<int, 3> fromFull709 = {188, 103, 156};
  const std::array<int, 3> fromFull601 = {185, 106, 155};
  const std::array<int, 3> fromVideo601 = {197, 103, 159};
  const std::array<int, 3> same = {200, 100, 160};
  const auto packed = TestPictures::yuyv(64, 48, grey);
  std::vector<std::uint8_t> planar(64 * 48, 200);
  planar.resize(64 * 48 + 32 * 24, 100);
  planar.resize(64 * 48 + 2 * 32 * 24, 160);
  std::vector<std::uint8_t> nv12(64 * 48, 200);
  for (int i = 0; i < 32 * 24; ++i) {
    nv12.push_back(100);
    nv12.push_back(160);
  }
  const auto jpeg = TestPictures::jpeg(64, 48, grey);
  const auto bare = TestPictures::withoutHuffmanTables(jpeg);
  ASSERT_LT(bare.size(), jpeg.size());
  // An odd width, its rows padded to hold the last whole pair.
  auto odd = TestPictures::yuyv(64, 48, grey);

  const std::vector<Conversion> conversions{
      {"YUYV full range", pictureOf(V4L2_PIX_FMT_YUYV, 64, 48, true, 0, bt709), packed,
       fromFull709},
      {"YUYV full range BT.601", pictureOf(V4L2_PIX_FMT_YUYV, 64, 48, true), packed, fromFull601},
      {"YUYV BT.601 (an sRGB webcam)", pictureOf(V4L2_PIX_FMT_YUYV, 64, 48, false), packed,
       fromVideo601},
      {"YUYV untagged", pictureOf(V4L2_PIX_FMT_YUYV, 64, 48, false, 0, std::nullopt), packed,
       fromVideo601},
      {"YUYV video range", pictureOf(V4L2_PIX_FMT_YUYV, 64, 48, false, 0, bt709), packed, same},
      {"YUYV of odd width", pictureOf(V4L2_PIX_FMT_YUYV, 63, 48, false, 128, bt709), odd, same},
      {"UYVY", pictureOf(V4L2_PIX_FMT_UYVY, 64, 48, false, 0, bt709), uyvyOf(packed), same},
      {"UYVY BT.601", pictureOf(V4L2_PIX_FMT_UYVY, 64, 48, false), uyvyOf(packed), fromVideo601},
      {"YU12", pictureOf(V4L2_PIX_FMT_YUV420, 64, 48, false, 0, bt709), planar, same},
      {"YU12 BT.601", pictureOf(V4L2_PIX_FMT_YUV420, 64, 48, false), planar, fromVideo601},
      {"NV12", pictureOf(V4L2_PIX_FMT_NV12, 64, 48, false, 0, bt709), nv12, same},
      {"MJPG", pictureOf(V4L2_PIX_FMT_MJPEG, 64, 48, true), jpeg, fromFull601},
      {"MJPG without Huffman tables", pictureOf(V4L2_PIX_FMT_MJPEG, 64, 48, true), bare,
       fromFull601},
  };
  CameraFrames frames;
  for (const Conversion& c : conversions) {
    SCOPED_TRACE(c.name);
    const auto buffer = frames.convert(c.picture, c.bytes);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->format(), PixelFormat::yuv420VideoRange);
    EXPECT_EQ(buffer->width(), c.picture.width);
    EXPECT_EQ(buffer->colourTags(), ColourTags::bt709());
    const auto centre = centreOf(*buffer);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(centre[i], c.centre[i], 1) << "component " << i;
  }

  // An odd number of rows: the last chroma row stands for the last row alone.
  const auto buffer = frames.convert(pictureOf(V4L2_PIX_FMT_YUYV, 64, 47, false, 0, bt709),
                                     TestPictures::yuyv(64, 47, grey));
  ASSERT_TRUE(buffer);
  EXPECT_EQ(buffer->plane(1).data[23 * buffer->plane(1).bytesPerRow + 2], 100);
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
  // A packed row of odd width that ends inside its last pair, which has no Cr.
  EXPECT_FALSE(frames.convert(pictureOf(V4L2_PIX_FMT_YUYV, 63, 48, false, 126),
                              std::vector<std::uint8_t>(126 * 48)));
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
