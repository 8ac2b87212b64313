#include "Platform/Codec/HdrToSdr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Platform::ColourPrimaries;
using Platform::HdrPlan;
using Platform::HdrToSdr;
using Platform::PixelBuffer;
using Platform::PixelFormat;
using Platform::TransferFunction;
using Platform::YCbCrMatrix;

// A picture whose rows differ all the way down, bright enough in places to be tone mapped: a
// diagonal ramp of luma under noisy chroma, in 10 bits (high bits of 16) or 8.
PixelBuffer::Ref rampedPicture(std::int64_t width, std::int64_t height, PixelFormat format) {
  PixelBuffer::Ref picture = PixelBuffer::make(width, height, format);
  const bool deep = format == PixelFormat::yuv420TenBitVideoRange;
  std::mt19937 random(11);
  const auto put = [&](const Platform::PixelPlane& plane, std::int64_t x, std::int64_t y,
                       int code10) {
    std::uint8_t* row = plane.data + static_cast<std::size_t>(y) * plane.bytesPerRow;
    if (deep) {
      const auto word = static_cast<std::uint16_t>(code10 << 6);
      std::memcpy(row + 2 * x, &word, sizeof word);
    } else {
      row[x] = static_cast<std::uint8_t>(code10 >> 2);
    }
  };
  const auto& luma = picture->plane(0);
  for (std::int64_t y = 0; y < height; ++y) {
    for (std::int64_t x = 0; x < width; ++x) {
      put(luma, x, y, static_cast<int>(64 + (876 * (x + 3 * y)) / (width + 3 * height)));
    }
  }
  const auto& chroma = picture->plane(1);
  std::uniform_int_distribution<int> code(64, 960);
  for (std::int64_t y = 0; y < height / 2; ++y) {
    for (std::int64_t x = 0; x < width; ++x) put(chroma, x, y, code(random));
  }
  return picture;
}

std::string bytesOf(const PixelBuffer& picture) {
  std::string bytes;
  for (int index = 0; index < picture.planeCount(); ++index) {
    const auto& plane = picture.plane(index);
    for (std::int64_t y = 0; y < plane.rows; ++y) {
      const auto* row = plane.data + static_cast<std::size_t>(y) * plane.bytesPerRow;
      bytes.append(reinterpret_cast<const char*>(row), static_cast<std::size_t>(plane.width));
    }
  }
  return bytes;
}

// A picture converted in bands on helper threads is, byte for byte, the picture converted in
// one: the rows at each band's bounds see the same neighbours as in one pass.
TEST(HdrToSdr, APictureInBandsIsThePictureInOne) {
  struct Case {
    std::string name;
    TransferFunction transfer;
    PixelFormat format;
  };
  for (const Case& each : std::vector<Case>{
           {"PQ, 10 bits", TransferFunction::pq, PixelFormat::yuv420TenBitVideoRange},
           {"HLG, 10 bits", TransferFunction::hlg, PixelFormat::yuv420TenBitVideoRange},
           {"wide-gamut SDR, 8 bits", TransferFunction::bt709, PixelFormat::yuv420VideoRange},
       }) {
    SCOPED_TRACE(each.name);
    // 262 rows: the bands' bounds fall on multiples of four and on the even rows between them
    // (130; 86 and 174; 64, 130 and 196).
    const std::int64_t width = 96;
    const std::int64_t height = 262;
    const auto plan = HdrPlan::of({ColourPrimaries::bt2020, each.transfer, YCbCrMatrix::bt2020}, {},
                                  width, height);
    ASSERT_TRUE(plan) << plan.error().sentence;
    const PixelBuffer::Ref picture = rampedPicture(width, height, each.format);
    std::string whole;
    for (const int bands : {1, 2, 3, 4}) {
      auto converter = HdrToSdr::make(width, height, each.format, *plan, bands);
      ASSERT_TRUE(converter) << converter.error().sentence;
      EXPECT_EQ((*converter)->bands(), bands);
      const PixelBuffer::Ref result =
          PixelBuffer::make(width, height, PixelFormat::yuv420VideoRange);
      // Twice, as the file input converts picture after picture on one converter.
      for (int time = 0; time < 2; ++time) {
        ASSERT_TRUE((*converter)->convert(*picture, *result)) << bands << " bands";
      }
      if (bands == 1) {
        whole = bytesOf(*result);
      } else {
        EXPECT_TRUE(bytesOf(*result) == whole) << bands << " bands differ from one";
      }
    }
  }
}

// Too few rows for the bands asked make fewer, never an empty one.
TEST(HdrToSdr, ASmallPictureIsConvertedInFewerBands) {
  const auto plan = HdrPlan::of(
      {ColourPrimaries::bt2020, TransferFunction::pq, YCbCrMatrix::bt2020}, {}, 64, 100);
  ASSERT_TRUE(plan);
  for (const auto& [height, bands] :
       std::vector<std::pair<std::int64_t, int>>{{100, 1}, {128, 2}}) {
    auto converter = HdrToSdr::make(64, height, PixelFormat::yuv420TenBitVideoRange, *plan, 4);
    ASSERT_TRUE(converter);
    EXPECT_EQ((*converter)->bands(), bands) << height << " rows";
  }
}

}  // namespace
