#include "Platform/Capture/Screen/ScreenScaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Platform::PixelBuffer;
using Platform::PixelPlane;
using Platform::ScreenGrab;
using Platform::ScreenScaler;

struct ScreenColour {
  int r, g, b;
};

// BT.709's video-range codes of a colour.
struct ScreenCodes {
  int luma, blue, red;
};
ScreenCodes screenCodesOf(ScreenColour colour) {
  const double y = (0.2126 * colour.r + 0.7152 * colour.g + 0.0722 * colour.b) / 255;
  const auto rounded = [](double value) { return static_cast<int>(value + 0.5); };
  return {rounded(16 + 219 * y), rounded(128 + 224 * (colour.b / 255.0 - y) / 1.8556),
          rounded(128 + 224 * (colour.r / 255.0 - y) / 1.5748)};
}

// A screen's picture in memory: the left part of one colour, the right of another, and each row
// padded past its pixels with bytes that no pixel has.
struct ScreenInMemory {
  int width, height;
  std::size_t bytesPerRow;
  std::vector<std::uint8_t> bytes;

  ScreenInMemory(int w, int h, ScreenColour left, ScreenColour right, int split)
      : width(w),
        height(h),
        bytesPerRow(static_cast<std::size_t>(w) * 4 + 36),
        bytes(bytesPerRow * static_cast<std::size_t>(h), 0x7F) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const ScreenColour colour = x < split ? left : right;
        std::uint8_t* pixel = bytes.data() + static_cast<std::size_t>(y) * bytesPerRow + 4 * x;
        pixel[0] = static_cast<std::uint8_t>(colour.b);
        pixel[1] = static_cast<std::uint8_t>(colour.g);
        pixel[2] = static_cast<std::uint8_t>(colour.r);
        pixel[3] = static_cast<std::uint8_t>(x * 13);  // the unused byte, as screens leave it
      }
    }
  }
  ScreenGrab::Picture picture() const { return {bytes.data(), bytesPerRow, width, height, true}; }
};

// Whether the pixels of the scaled picture in columns [from, to) have the colour's codes.
void expectScreenCodes(const PixelBuffer& buffer, std::int64_t from, std::int64_t to,
                       ScreenColour colour) {
  const ScreenCodes codes = screenCodesOf(colour);
  const PixelPlane& luma = buffer.plane(0);
  const PixelPlane& chroma = buffer.plane(1);
  for (std::int64_t y = 0; y < luma.rows; ++y) {
    for (std::int64_t x = from; x < to; ++x) {
      ASSERT_NEAR(luma.data[y * luma.bytesPerRow + x], codes.luma, 1) << x << "," << y;
      const std::uint8_t* pair = chroma.data + (y / 2) * chroma.bytesPerRow + (x & ~1);
      ASSERT_NEAR(pair[0], codes.blue, 1) << x << "," << y;
      ASSERT_NEAR(pair[1], codes.red, 1) << x << "," << y;
    }
  }
}

// Screens of usual and odd sizes, scaled down, up and not at all, to the canvas's size: each half
// keeps its colour up to a few pixels from where the two meet.
TEST(ScreenScaler, ScalesScreensOfEverySizeToBt709VideoRange) {
  struct ScalingCase {
    int width, height;
    std::int64_t toWidth, toHeight;
    ScreenColour left, right;
  };
  const ScreenColour red{255, 0, 0};
  const ScreenColour blue{0, 0, 255};
  const ScreenColour white{255, 255, 255};
  const ScreenColour black{0, 0, 0};
  const ScreenColour grey{100, 150, 200};
  const std::vector<ScalingCase> cases{
      {2560, 1440, 1920, 1080, red, blue}, {1920, 1080, 1920, 1080, white, black},
      {1366, 767, 1920, 1080, grey, red},  {1280, 720, 1920, 1080, blue, white},
      {641, 479, 320, 240, black, grey},   {3840, 2160, 1280, 720, white, red},
  };
  for (const ScalingCase& each : cases) {
    SCOPED_TRACE(std::to_string(each.width) + "x" + std::to_string(each.height) + " to " +
                 std::to_string(each.toWidth) + "x" + std::to_string(each.toHeight));
    const ScreenInMemory screen(each.width, each.height, each.left, each.right, each.width / 2);
    ScreenScaler scaler(each.toWidth, each.toHeight);
    const PixelBuffer::Ref buffer = scaler.convert(screen.picture());
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->colourTags(), Platform::ColourTags::bt709());
    const std::int64_t middle = each.toWidth / 2;
    const std::int64_t margin = 8;  // the filters' reach, and the chroma's pairs
    expectScreenCodes(*buffer, 0, middle - margin, each.left);
    expectScreenCodes(*buffer, middle + margin, each.toWidth, each.right);
  }
}

// A screen that changes its size (a display's mode changed) is scaled at its new size.
TEST(ScreenScaler, FollowsAScreenThatChangesItsSize) {
  ScreenScaler scaler(640, 360);
  const ScreenColour green{0, 255, 0};
  const ScreenColour magenta{255, 0, 255};
  for (const auto& [width, height, colour] : std::vector<std::tuple<int, int, ScreenColour>>{
           {1920, 1080, green}, {1024, 768, magenta}, {1920, 1080, magenta}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const ScreenInMemory screen(width, height, colour, colour, 0);
    const PixelBuffer::Ref buffer = scaler.convert(screen.picture());
    ASSERT_TRUE(buffer);
    expectScreenCodes(*buffer, 0, 640, colour);
  }
}

// The bytes of a scaled picture's planes, row by row, without the padding past each row.
std::vector<std::uint8_t> scaledBytes(const PixelBuffer& buffer) {
  std::vector<std::uint8_t> bytes;
  for (int plane = 0; plane < 2; ++plane) {
    const PixelPlane& each = buffer.plane(plane);
    const std::int64_t rowBytes = plane == 0 ? each.width : 2 * each.width;
    for (std::int64_t y = 0; y < each.rows; ++y) {
      const std::uint8_t* row = each.data + y * each.bytesPerRow;
      bytes.insert(bytes.end(), row, row + rowBytes);
    }
  }
  return bytes;
}

// Scaled in bands at once, a screen gives the bytes it gives in one: each band's filters read
// the screen's rows beyond its edges. Noise everywhere, so that the rows about an edge differ,
// and sizes whose bands start between two screen rows.
TEST(ScreenScaler, ScalesInBandsToTheBytesOfOne) {
  struct BandCase {
    int width, height;
    std::int64_t toWidth, toHeight;
    int bands;
  };
  const std::vector<BandCase> cases{
      {2560, 1440, 1920, 1080, 2}, {1366, 767, 1920, 1080, 2}, {3840, 2160, 1920, 1080, 3},
      {1280, 720, 1920, 1080, 2},  {1920, 1200, 1280, 720, 4},
  };
  for (const BandCase& each : cases) {
    SCOPED_TRACE(std::to_string(each.width) + "x" + std::to_string(each.height) + " in " +
                 std::to_string(each.bands));
    ScreenInMemory screen(each.width, each.height, {0, 0, 0}, {0, 0, 0}, 0);
    std::mt19937 random(static_cast<unsigned>(each.width));
    for (std::uint8_t& byte : screen.bytes) byte = static_cast<std::uint8_t>(random());
    ScreenScaler whole(each.toWidth, each.toHeight, 1);
    ScreenScaler banded(each.toWidth, each.toHeight, each.bands);
    const PixelBuffer::Ref one = whole.convert(screen.picture());
    const PixelBuffer::Ref many = banded.convert(screen.picture());
    ASSERT_TRUE(one && many);
    EXPECT_EQ(whole.bands(), 1);
    EXPECT_EQ(banded.bands(), each.bands);
    EXPECT_TRUE(scaledBytes(*one) == scaledBytes(*many));
  }
  // A screen smaller than 720p is scaled in one band, whatever the scaler was made with.
  const ScreenInMemory small(1024, 576, {10, 20, 30}, {200, 100, 0}, 300);
  ScreenScaler scaler(1920, 1080, 2);
  ASSERT_TRUE(scaler.convert(small.picture()));
  EXPECT_EQ(scaler.bands(), 1);
}

TEST(ScreenScaler, GivesNoneOnceEveryBufferIsInUseOrWithoutAPicture) {
  const ScreenInMemory screen(64, 48, {10, 20, 30}, {10, 20, 30}, 0);
  ScreenScaler scaler(32, 24);
  std::vector<PixelBuffer::Ref> held;
  for (int taken = 0; taken < ScreenScaler::poolLimit; ++taken) {
    held.push_back(scaler.convert(screen.picture()));
    ASSERT_TRUE(held.back());
  }
  EXPECT_FALSE(scaler.convert(screen.picture()));
  held.pop_back();
  EXPECT_TRUE(scaler.convert(screen.picture()));
  EXPECT_FALSE(scaler.convert(ScreenGrab::Picture{}));
}

}  // namespace
