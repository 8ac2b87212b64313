/*
 * Checks how a picture lies in memory: how many planes it has, how large each is, how rows are
 * padded to the alignment, and how many bytes that makes in all. Odd sizes are used on purpose in
 * several cases, since rounding and padding show only there.
 */
#include "Platform/Media/PixelBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Platform::PixelBuffer;
using Platform::PixelFormat;

bool aligned(const void* pointer) {
  return reinterpret_cast<std::uintptr_t>(pointer) % PixelBuffer::alignment == 0;
}

TEST(PixelFormat, CarriesItsFourCharacterCode) {
  EXPECT_EQ(static_cast<std::uint32_t>(PixelFormat::yuv420VideoRange), 875704438u);
  EXPECT_EQ(static_cast<std::uint32_t>(PixelFormat::bgra), 1111970369u);
}

TEST(PixelBuffer, BiPlanarPictureHasAlignedLumaAndHalfSizeChroma) {
  const auto buffer = PixelBuffer::make(1921, 1081, PixelFormat::yuv420VideoRange);
  ASSERT_EQ(buffer->planeCount(), 2);
  const auto& luma = buffer->plane(0);
  const auto& chroma = buffer->plane(1);
  EXPECT_EQ(luma.width, 1921);
  EXPECT_EQ(luma.rows, 1081);
  // Chroma is halved and rounded up, so the odd last column and row keep a sample: (1921 + 1) / 2
  // = 961 and (1081 + 1) / 2 = 541.
  EXPECT_EQ(chroma.width, 961);
  EXPECT_EQ(chroma.rows, 541);
  EXPECT_GE(luma.bytesPerRow, 1921u);
  // Each chroma column holds two bytes, Cb and Cr, so a row needs at least 1922.
  EXPECT_GE(chroma.bytesPerRow, 961u * 2);
  for (const auto* plane : {&luma, &chroma}) {
    EXPECT_EQ(plane->bytesPerRow % PixelBuffer::alignment, 0u);
    EXPECT_TRUE(aligned(plane->data));
  }
  // The planes do not overlap: the chroma plane starts after the last luma row.
  EXPECT_GE(chroma.data, luma.data + luma.bytesPerRow * 1081);
  // Every byte is writable.
  luma.data[luma.bytesPerRow * 1081 - 1] = 16;
  chroma.data[chroma.bytesPerRow * 541 - 1] = 128;
}

TEST(PixelBuffer, AlphaPictureHasOnePlaneOfFourBytesAPixel) {
  const auto buffer = PixelBuffer::make(3, 2, PixelFormat::bgra);
  ASSERT_EQ(buffer->planeCount(), 1);
  EXPECT_EQ(buffer->width(), 3);
  EXPECT_EQ(buffer->height(), 2);
  // Three pixels take 12 bytes, which padding extends to one whole alignment unit.
  EXPECT_EQ(buffer->plane(0).bytesPerRow, PixelBuffer::alignment);
  EXPECT_TRUE(aligned(buffer->plane(0).data));
}

TEST(PixelBuffer, SharingKeepsOneBuffer) {
  const auto buffer = PixelBuffer::make(8, 8, PixelFormat::bgra);
  const PixelBuffer::Ref shared = buffer;
  EXPECT_EQ(shared->plane(0).data, buffer->plane(0).data);
  EXPECT_EQ(buffer.use_count(), 2);
}

TEST(PixelBufferDeathTest, NeedsASize) {
  EXPECT_DEATH((void)PixelBuffer::make(0, 1, PixelFormat::bgra), "a pixel buffer needs a size");
}

}  // namespace

namespace {

TEST(PixelBuffer, DataSizeCountsEveryPlaneWithItsRowPadding) {
  struct Case {
    std::int64_t width, height;
    PixelFormat format;
    std::size_t bytes;
  };
  // The first case has no padding, as 1920 is a multiple of 64: 1920 * 1080 + 1920 * 540 =
  // 3,110,400. In the second, 1281 luma bytes and 641 * 2 = 1282 chroma bytes both round up to
  // 1344.
  const Case cases[] = {
      {1920, 1080, PixelFormat::yuv420VideoRange, 3'110'400},
      // Odd sizes: luma rows of 1344 bytes, 361 chroma rows of 1344 bytes.
      {1281, 721, PixelFormat::yuv420VideoRange, 1344 * 721 + 1344 * 361},
      {1, 1, PixelFormat::yuv420VideoRange, 64 + 64},
      {1024, 1024, PixelFormat::bgra, 4'194'304},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(PixelBuffer::make(each.width, each.height, each.format)->dataSize(), each.bytes)
        << each.width << "x" << each.height;
  }
}

}  // namespace
