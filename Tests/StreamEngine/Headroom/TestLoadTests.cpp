/*
 * Checks the synthetic picture load and the render plan that the headroom check draws. The picture
 * test reads single bytes through lumaAt and chromaAt and compares them with values worked out
 * from two formulas, so a change to the pattern must be made in the formulas and the samples
 * together. The plan test asks for a 2560 by 1440 canvas and compares whole draws, so a change in
 * one field of a draw fails it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "StreamEngine/Headroom/TestLoad.h"

namespace {

namespace TestLoad = StreamEngine::Headroom::TestLoad;

// Rows are stepped by bytesPerRow, not by the width, because a plane may pad its rows. The caller
// must keep row and column inside the plane, since nothing is checked here.
std::uint8_t lumaAt(const Platform::PixelBuffer& pixels, std::int64_t row, std::int64_t column) {
  const Platform::PixelPlane& plane = pixels.plane(0);
  return plane
      .data[static_cast<std::size_t>(row) * plane.bytesPerRow + static_cast<std::size_t>(column)];
}

// The last argument counts bytes, not pixels: plane 1 interleaves its two chroma values, so bytes
// 10 and 11 belong to the same pair.
std::uint8_t chromaAt(const Platform::PixelBuffer& pixels, std::int64_t row, std::int64_t byte) {
  const Platform::PixelPlane& plane = pixels.plane(1);
  return plane
      .data[static_cast<std::size_t>(row) * plane.bytesPerRow + static_cast<std::size_t>(byte)];
}

// Neighbouring pictures are 37 luma steps apart, and no multiple of 37 from 37 to 259 divides by
// 220, so two of the eight pictures never share a luma value at the same place.
TEST(HeadroomTestLoad, EightVideoRangePicturesThatDifferEverywhere) {
  const auto pictures = TestLoad::pictures();
  ASSERT_EQ(pictures.size(), 8u);
  for (const auto& picture : pictures) {
    EXPECT_EQ(picture->width(), 1920);
    EXPECT_EQ(picture->height(), 1080);
    EXPECT_EQ(picture->format(), Platform::PixelFormat::yuv420VideoRange);
  }
  // For chroma, column holds a byte offset, and row stops at 539 because that plane has half the
  // picture's rows.
  struct Sample {
    int picture;
    std::int64_t row;
    std::int64_t column;
    int value;
  };
  // (37 i + 2 r + c) mod 220 + 16, at the corners and where the sum wraps.
  const std::vector<Sample> luma = {
      {0, 0, 0, 16}, {0, 0, 219, 235}, {0, 0, 220, 16},      {1, 0, 0, 53},
      {7, 0, 0, 55}, {3, 5, 100, 17},  {7, 1079, 1919, 172},
  };
  // Picture 3 at row 5, column 100 gives 111 + 10 + 100 = 221, which wraps to 1 and is stored as
  // 17.
  for (const Sample& sample : luma) {
    EXPECT_EQ(lumaAt(*pictures[sample.picture], sample.row, sample.column), sample.value)
        << sample.picture << " " << sample.row << " " << sample.column;
  }
  // (r + floor(c / 2) + 53 i) mod 128 + 64, both bytes of a pair alike.
  const std::vector<Sample> chroma = {
      {0, 0, 0, 64},   {0, 0, 1, 64},        {0, 0, 254, 191},
      {0, 0, 256, 64}, {2, 3, 10, 64 + 114}, {7, 539, 1919, 64 + (539 + 959 + 371) % 128},
  };
  // Byte 254 is pair 127, giving the top value 191; byte 256 is pair 128, which wraps back to 64.
  for (const Sample& sample : chroma) {
    EXPECT_EQ(chromaAt(*pictures[sample.picture], sample.row, sample.column), sample.value)
        << sample.picture << " " << sample.row << " " << sample.column;
  }
}

TEST(HeadroomTestLoad, FourInputsFillTheQuartersUnderTheWords) {
  const StreamBase::RenderPlan plan = TestLoad::plan({2560, 1440});
  ASSERT_EQ(plan.draws.size(), 5u);
  const auto inputs = TestLoad::inputs();
  EXPECT_EQ(inputs[0], StreamBase::InputKey(StreamBase::SourceID("headroom 0"), 0));
  EXPECT_EQ(inputs[3], StreamBase::InputKey(StreamBase::SourceID("headroom 3"), 0));
  const std::vector<StreamBase::PixelRect> quarters = {
      {0, 0, 1280, 720}, {1280, 0, 1280, 720}, {0, 720, 1280, 720}, {1280, 720, 1280, 720}};
  // The draws must follow the order of inputs(): left to right, then top to bottom.
  for (std::size_t k = 0; k < 4; ++k) {
    const StreamBase::Draw& draw = plan.draws[k];
    EXPECT_EQ(draw, (StreamBase::Draw{inputs[k], quarters[k], std::nullopt, StreamBase::Fit::fill,
                                      std::nullopt, 1, std::nullopt, false}));
  }
  // The words are laid out at 1920 by 1080 whatever the canvas; both sizes are 16:9, so fitting
  // them covers the whole 2560 by 1440.
  const StreamBase::Graphic words(
      StreamBase::GraphicContent::Words{"Checking this computer", 1, 1, 1, 96}, {1920, 1080});
  EXPECT_EQ(plan.draws[4], (StreamBase::Draw{words,
                                             {0, 0, 2560, 1440},
                                             std::nullopt,
                                             StreamBase::Fit::fit,
                                             std::nullopt,
                                             1,
                                             std::nullopt,
                                             false}));
  EXPECT_EQ(plan.transition, std::nullopt);
  EXPECT_TRUE(plan.fallback.empty());
}

}  // namespace
