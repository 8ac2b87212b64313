/*
 * Checks how pixel buffers become QImages: image() gives a picture at the buffer's own size, and
 * convert() writes into an image the caller supplies, scaled to that image's size. Video colours
 * are compared with a BT.709 formula worked out here and may be off by 2 in a channel, while BGRA
 * pixels must come through exactly. The other tests cover who keeps the pixels alive, which
 * formats and targets are refused, and several threads converting one frame at once.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Media/PixelBuffer.h"
#include "QovVovividir/Kit/Pictures/PictureImage.h"
#include "Support/VideoPictures.h"

namespace {

using namespace QovVovividir;
using Platform::PixelBuffer;
using Platform::PixelFormat;

// Eight-bit video range values: y runs from 16 for black to 235 for white, and cb and cr are
// centred on 128, where there is no colour.
struct YCbCr {
  int y;
  int cb;
  int cr;
};

// A '420v' picture of one colour.
PixelBuffer::Ref flat(std::int64_t width, std::int64_t height, YCbCr colour) {
  return TestSupport::videoPicture(
      width, height, [&](std::int64_t) { return static_cast<std::uint8_t>(colour.y); },
      static_cast<std::uint8_t>(colour.cb), static_cast<std::uint8_t>(colour.cr));
}

// BT.709 video range to full-range RGB, from the standard's own constants.
QColor bt709(YCbCr colour) {
  // 219 is the span from 16 to 235 and 224 the span of cb and cr, so luma comes out as 0 to 1 and
  // the two differences as -0.5 to 0.5.
  const double luma = (colour.y - 16) / 219.0;
  const double blue = (colour.cb - 128) / 224.0;
  const double red = (colour.cr - 128) / 224.0;
  const double kr = 0.2126;
  const double kb = 0.0722;
  const double r = luma + 2 * (1 - kr) * red;
  const double b = luma + 2 * (1 - kb) * blue;
  // Luma is the weighted sum of the three channels, so green is what remains after red and blue,
  // divided by its own weight of 0.7152. This needs r and b before they are clamped.
  const double g = (luma - kr * r - kb * b) / (1 - kr - kb);
  // Rounding and range errors can leave 0 to 1 slightly. {63, 102, 240} gives r = 1.002 and b =
  // -0.001, which are clamped, and the colour becomes 255, 1, 0.
  const auto byte = [](double value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
  };
  return QColor(byte(r), byte(g), byte(b));
}

// How far the picture strays from `wanted` in any channel at any pixel, and whether it is opaque.
int worstDistance(const QImage& picture, const QColor& wanted, bool& opaque) {
  int worst = 0;
  opaque = true;
  // Samples a grid to stay quick on large pictures: 1920 × 1080 is stepped by 120 and 67, which
  // gives 16 columns and 17 rows. The max keeps the step at 1 for sides under 16, where a step of
  // 0 would never end the loop.
  for (int y = 0; y < picture.height(); y += std::max(1, picture.height() / 16)) {
    for (int x = 0; x < picture.width(); x += std::max(1, picture.width() / 16)) {
      const QRgb seen = picture.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(seen) - wanted.red()),
                        std::abs(qGreen(seen) - wanted.green()),
                        std::abs(qBlue(seen) - wanted.blue())});
      opaque = opaque && qAlpha(seen) == 255;
    }
  }
  return worst;
}

TEST(PictureImage, VideoColoursLandWithinTwoOfBT709AtTheirOwnSizeAndScaled) {
  const std::vector<std::pair<std::string, YCbCr>> colours = {
      {"black", {16, 128, 128}},   {"white", {235, 128, 128}},   {"mid grey", {126, 128, 128}},
      {"75% red", {63, 102, 240}}, {"75% green", {173, 42, 26}}, {"75% blue", {32, 240, 118}},
      {"skin", {150, 110, 150}},   {"amber", {170, 60, 160}},
  };
  for (const auto& [what, colour] : colours) {
    const PixelBuffer::Ref frame = flat(1920, 1080, colour);
    bool opaque = false;

    const QImage own = PictureImage::image(frame);
    // The size is asserted first because worstDistance visits no pixel of a null image and would
    // report a distance of 0 and an opaque picture.
    ASSERT_EQ(own.size(), QSize(1920, 1080)) << what;
    EXPECT_EQ(own.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_LE(worstDistance(own, bt709(colour), opaque), 2) << what << " at its own size";
    EXPECT_TRUE(opaque) << what;

    // The image is not filled beforehand, so the opaque alpha checked below has to be written by
    // convert.
    QImage half(960, 540, QImage::Format_ARGB32_Premultiplied);
    ASSERT_TRUE(PictureImage::convert(*frame, half)) << what;
    EXPECT_LE(worstDistance(half, bt709(colour), opaque), 2) << what << " scaled to 960 × 540";
    EXPECT_TRUE(opaque) << what;
  }
}

TEST(PictureImage, ABGRAPictureIsWrappedWithoutACopyAndKeptAliveByTheImage) {
  PixelBuffer::Ref pixels = PixelBuffer::make(5, 3, PixelFormat::bgra);
  const Platform::PixelPlane& plane = pixels->plane(0);
  for (std::int64_t row = 0; row < plane.rows; ++row) {
    // Rows are found by bytesPerRow and not by 4 × width, since a buffer may pad its rows.
    std::uint8_t* line = plane.data + row * static_cast<std::int64_t>(plane.bytesPerRow);
    for (std::int64_t column = 0; column < plane.width; ++column) {
      // Half-transparent, premultiplied: blue 40, green 60, red 80, alpha 128.
      const std::uint8_t pixel[4] = {40, 60, 80, 128};
      std::memcpy(line + 4 * column, pixel, 4);
    }
  }
  const std::uint8_t* bits = plane.data;
  // A weak pointer adds no owner, so expired() tells exactly when the last real owner has let go.
  const std::weak_ptr<PixelBuffer> watched = pixels;

  // Declared outside the block so that it outlives `wrapped` and is then the only image left
  // holding the pixels.
  QImage copy;
  {
    const QImage wrapped = PictureImage::image(pixels);
    ASSERT_EQ(wrapped.size(), QSize(5, 3));
    EXPECT_EQ(wrapped.constBits(), bits);
    EXPECT_EQ(wrapped.bytesPerLine(), static_cast<qsizetype>(plane.bytesPerRow));
    // The last pixel of the last row. Bytes 40, 60, 80, 128 read as one little-endian QRgb are red
    // 80, green 60, blue 40, alpha 128. The scan line is read directly because pixel() would
    // divide the alpha back out and give a red near 159.
    EXPECT_EQ(reinterpret_cast<const QRgb*>(wrapped.constScanLine(2))[4], qRgba(80, 60, 40, 128));
    pixels.reset();
    EXPECT_FALSE(watched.expired()) << "the image holds the buffer";
    copy = wrapped;
  }
  EXPECT_FALSE(watched.expired()) << "a copy of the image still shares the pixels";
  EXPECT_EQ(copy.constBits(), bits);
  copy = QImage();
  EXPECT_TRUE(watched.expired()) << "the last image lets the buffer go";
}

// A page of two translucent halves (premultiplied), scaled down into pictures of pixel ratios
// 1 and 2: each half lands exactly where it was, the image filled to its edges.
TEST(PictureImage, ABGRAPictureScaledKeepsItsColoursExactAndInTheirPlaces) {
  const PixelBuffer::Ref pixels = PixelBuffer::make(1280, 720, PixelFormat::bgra);
  const Platform::PixelPlane& plane = pixels->plane(0);
  // Bytes are in the order blue, green, red, alpha, so the second colour is expected below as
  // qRgba(10, 30, 200, 255).
  const std::uint8_t left[4] = {40, 60, 80, 128};
  const std::uint8_t right[4] = {200, 30, 10, 255};
  for (std::int64_t row = 0; row < plane.rows; ++row) {
    std::uint8_t* line = plane.data + row * static_cast<std::int64_t>(plane.bytesPerRow);
    for (std::int64_t column = 0; column < plane.width; ++column) {
      std::memcpy(line + 4 * column, column < plane.width / 2 ? left : right, 4);
    }
  }
  for (const double ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    // The size is in pixels and stays 1180 × 664 at both ratios, though at ratio 2 it stands for
    // 590 × 332 points. Filling only the point size would leave the transparent fill visible at
    // the far edges.
    QImage into(1180, 664, QImage::Format_ARGB32_Premultiplied);
    into.setDevicePixelRatio(ratio);
    into.fill(Qt::transparent);
    ASSERT_TRUE(PictureImage::convert(*pixels, into));
    const auto at = [&into](int x, int y) {
      return reinterpret_cast<const QRgb*>(into.constScanLine(y))[x];
    };
    // The halves meet at 640 × 1180 / 1280 = 590, so columns 580 and 600 stand 10 pixels to either
    // side, clear of any blending. Rows 0 and 663 and columns 0 and 1179 are the outermost ones.
    for (const int y : {0, 331, 663}) {
      EXPECT_EQ(at(0, y), qRgba(80, 60, 40, 128));
      EXPECT_EQ(at(580, y), qRgba(80, 60, 40, 128));
      EXPECT_EQ(at(600, y), qRgba(10, 30, 200, 255));
      EXPECT_EQ(at(1179, y), qRgba(10, 30, 200, 255));
    }
  }
}

TEST(PictureImage, OddTinyHugeAndUnknownPicturesGiveAPictureOrNothing) {
  struct Case {
    std::string what;
    std::int64_t width;
    std::int64_t height;
    PixelFormat format;
    bool pictured;
  };
  const std::vector<Case> cases = {
      {"1 × 1 video", 1, 1, PixelFormat::yuv420VideoRange, true},
      {"odd video", 33, 17, PixelFormat::yuv420VideoRange, true},
      {"one odd column", 1, 9, PixelFormat::yuv420VideoRange, true},
      {"8K video", 7680, 4320, PixelFormat::yuv420VideoRange, true},
      {"1 × 1 BGRA", 1, 1, PixelFormat::bgra, true},
      {"odd BGRA", 7, 5, PixelFormat::bgra, true},
      {"10-bit video", 64, 36, PixelFormat::yuv420TenBitVideoRange, false},
  };
  for (const Case& each : cases) {
    const PixelBuffer::Ref pixels = each.format == PixelFormat::yuv420VideoRange
                                        ? flat(each.width, each.height, {126, 128, 128})
                                        : PixelBuffer::make(each.width, each.height, each.format);
    const QImage picture = PictureImage::image(pixels);
    if (each.pictured) {
      EXPECT_EQ(picture.size(), QSize(static_cast<int>(each.width), static_cast<int>(each.height)))
          << each.what;
    } else {
      EXPECT_TRUE(picture.isNull()) << each.what;
    }
    // A fixed 3 × 3 target makes convert both shrink and enlarge, and its answer must agree with
    // whether image() gave a picture.
    QImage thumbnail(3, 3, QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(PictureImage::convert(*pixels, thumbnail), each.pictured) << each.what;
  }
  EXPECT_TRUE(PictureImage::image(nullptr).isNull());
}

TEST(PictureImage, ConvertRefusesImagesItCannotWriteInto) {
  const PixelBuffer::Ref frame = flat(64, 36, {126, 128, 128});
  // The frame itself converts well elsewhere, so a refusal here is about the target: one image is
  // null, the other has a format without alpha.
  QImage none;
  QImage opaque(32, 18, QImage::Format_RGB32);
  EXPECT_FALSE(PictureImage::convert(*frame, none));
  EXPECT_FALSE(PictureImage::convert(*frame, opaque));
}

TEST(PictureImage, ThreadsConvertAtOnceEachAtItsOwnSizes) {
  const PixelBuffer::Ref frame = flat(640, 360, {63, 102, 240});
  const QColor red = bt709({63, 102, 240});
  // Starts at 255, far above the 2 allowed, so a slot that was never written fails the test. Each
  // thread writes its own element only, and the vector is read after the joins, so no lock is
  // needed.
  std::vector<int> worst(4, 255);
  std::vector<std::thread> threads;
  for (int index = 0; index < 4; ++index) {
    // The index is captured by value because the loop changes it while the threads run. The
    // targets are 80 × 45, 160 × 90, 240 × 135 and 320 × 180.
    threads.emplace_back([&, index] {
      QImage into(80 * (index + 1), 45 * (index + 1), QImage::Format_ARGB32_Premultiplied);
      int seen = 0;
      for (int round = 0; round < 20; ++round) {
        bool opaque = false;
        if (!PictureImage::convert(*frame, into)) seen = 255;
        seen = std::max(seen, worstDistance(into, red, opaque));
      }
      worst[static_cast<std::size_t>(index)] = seen;
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int seen : worst) EXPECT_LE(seen, 2);
}

}  // namespace
