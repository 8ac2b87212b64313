/*
 * Pins down when a picture counts as black: its brightest sampled point must lie no higher than 32
 * on the video-range luma scale. One path goes through pixel buffers filled by PictureFixtures,
 * whose own reckoning of the sample grid is set against the detector's. The other passes plain
 * bytes with a stated width, height and row length, so that sizes which disagree with the block
 * can be tried too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "HealthWatch/Detectors/PictureBlack.h"
#include "PictureFixtures.h"
#include "Platform/Media/PixelBufferPool.h"
#include "Platform/Media/PixelFormat.h"

namespace {

using HealthWatch::PictureBlack;
using Platform::PixelFormat;

// A null buffer is recorded as a failure but still returned, and the callers dereference it
// without a further test.
Platform::PixelBuffer::Ref take(const Platform::PixelBufferPool& pool) {
  auto buffer = pool.take();
  EXPECT_NE(buffer, nullptr);
  return buffer;
}

TEST(PictureBlack, JudgesTheBrightestSampleOnTheVideoRangeScale) {
  struct Case {
    PixelFormat format;
    std::uint8_t value;  // every byte of plane 0, alpha included
    bool isBlack;
  };
  // Grey 18 in BGRA is luma 31.46 and grey 19 is 32.32; video-range luma is taken as it is.
  for (const Case& each : std::vector<Case>{{PixelFormat::bgra, 0, true},
                                            {PixelFormat::bgra, 18, true},
                                            {PixelFormat::bgra, 19, false},
                                            {PixelFormat::yuv420VideoRange, 0, true},
                                            {PixelFormat::yuv420VideoRange, 32, true},
                                            {PixelFormat::yuv420VideoRange, 33, false}}) {
    // An odd size with padded rows.
    const Platform::PixelBufferPool pool(641, 359, each.format, 1);
    const auto buffer = take(pool);
    PictureFixtures::fill(*buffer, each.value);
    EXPECT_EQ(PictureBlack::isBlack(*buffer), each.isBlack)
        << (each.format == PixelFormat::bgra ? "BGRA " : "420v ") << int(each.value);
  }
}

TEST(PictureBlack, AFullRangeLumaPlaneIsMappedIntoVideoRange) {
  EXPECT_EQ(PictureBlack::samplesOf(Platform::fourCharacterCode("420f"), true),
            PictureBlack::Samples::fullRangeLuma);
  EXPECT_EQ(PictureBlack::samplesOf(Platform::fourCharacterCode("420v"), true),
            PictureBlack::Samples::videoRangeLuma);
  EXPECT_EQ(PictureBlack::samplesOf(Platform::fourCharacterCode("BGRA"), false),
            PictureBlack::Samples::bgra);
  // 18 reads 31.46 and 19 reads 32.32.
  for (const auto& [value, isBlack] :
       std::vector<std::pair<std::uint8_t, bool>>{{18, true}, {19, false}}) {
    // The full range 0 to 255 is squeezed into 16 to 235: 16 + 18 × 219 / 255 = 31.46 stays within
    // 32, while 19 gives 32.32 and is no longer black. The rows are 64 bytes for 64 samples, so
    // there is no padding.
    const std::vector<std::uint8_t> plane(64 * 36, value);
    EXPECT_EQ(PictureBlack::isBlack(plane, 64, 36, 64, PictureBlack::Samples::fullRangeLuma),
              isBlack)
        << int(value);
  }
}

TEST(PictureBlack, OneBrightSampleOnTheGridIsEnoughAndNothingOffItCounts) {
  for (const PixelFormat format : {PixelFormat::yuv420VideoRange, PixelFormat::bgra}) {
    const Platform::PixelBufferPool pool(1920, 1080, format, 1);
    const auto buffer = take(pool);
    PictureFixtures::fill(*buffer, 16);
    PictureFixtures::scribbleBetweenSamples(*buffer);  // 16 ^ 0x5A: bright, off the grid
    EXPECT_TRUE(PictureBlack::isBlack(*buffer)) << "only bytes off the grid are bright";

    // Cell centres are rounded down: row 40 is (40 × 1080 + 540) / 72 = 607 and column 99 is (99 ×
    // 1920 + 960) / 128 = 1492. One point out of 72 × 128 must be enough, so the detector may not
    // average the samples.
    const PictureFixtures::Point point = PictureFixtures::samplePoint(*buffer, 40, 99);
    const std::size_t bytes = format == PixelFormat::bgra ? 3 : 1;  // alpha plays no part
    for (std::size_t k = 0; k < bytes; ++k) buffer->plane(0).data[point.offset + k] = 200;
    EXPECT_FALSE(PictureBlack::isBlack(*buffer));
  }
}

TEST(PictureBlack, ReadsNoByteBeyondTheBlockOrItsRows) {
  // Each block is exactly as long as given, so a read past it is caught by the address checks.
  struct Case {
    std::string what;
    std::vector<std::uint8_t> block;
    std::int64_t width, height, bytesPerRow;
    PictureBlack::Samples samples;
    bool isBlack;
  };
  const auto bgra = PictureBlack::Samples::bgra;
  const auto luma = PictureBlack::Samples::videoRangeLuma;
  const std::vector<std::uint8_t> bright(3, 255);
  // A picture without width or height is not called black, while one that has a size but no
  // readable sample is. In the short block, sample row 0 falls on y = (0 + 50) / 72 = 0 and is
  // read; the next falls on y = 2, past the three bytes, and is passed over.
  const std::vector<Case> cases = {
      {"no width", bright, 0, 1, 3, luma, false},
      {"no height", bright, 3, 0, 3, luma, false},
      {"no bytes", {}, 1920, 1080, 1920, luma, true},
      {"a pixel cut by the block's end is passed over", bright, 1, 1, 4, bgra, true},
      {"a pixel cut by the rows' end is passed over", {255, 255, 255, 255}, 1, 1, 2, bgra, true},
      {"a whole pixel is read", {255, 255, 255, 255}, 1, 1, 4, bgra, false},
      {"the first row of samples within a short block", bright, 3, 100, 3, luma, false},
      {"bytes per row that run backwards", bright, 3, 1, -3, luma, true},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(
        PictureBlack::isBlack(each.block, each.width, each.height, each.bytesPerRow, each.samples),
        each.isBlack)
        << each.what;
  }
  // Sizes whose products overflow put every sample past the block: none is read.
  const std::vector<std::uint8_t> row(4096, 200);
  for (const std::int64_t huge : {std::int64_t{1} << 40, INT64_MAX / 2, INT64_MAX}) {
    EXPECT_TRUE(PictureBlack::isBlack(row, huge, huge, 4096, luma)) << huge;
    EXPECT_TRUE(PictureBlack::isBlack(row, 1920, huge, huge, luma)) << huge;
    // With one row the width alone carries the samples away: for 2^40 the first column is at x =
    // 2^39 / 128 = 2^32, byte 2^34 of a block of 4096.
    EXPECT_TRUE(PictureBlack::isBlack(row, huge, 1, huge, bgra)) << huge;
  }
}

}  // namespace
