/*
 * Checks how pictures for rendering are made and tagged with BT.709 colour, how a pool hands out a
 * limited number of them, and how many frames the renderer settings allow for a canvas size. A
 * pool picture counts as out while a reference to it is held, so the pool test works by keeping
 * and dropping references.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderKit/Frames/FramePool.h"
#include "RenderKit/Frames/PixelBuffers.h"
#include "RenderKit/Rendering/RendererSettings.h"

namespace {

using Platform::ColourTags;
using Platform::PixelBuffer;
using Platform::PixelFormat;
using RenderKit::FramePool;
using StreamBase::CanvasSize;

TEST(PixelBuffers, MakesTaggedPicturesOrNoneForNoSize) {
  for (const PixelFormat format : {PixelFormat::yuv420VideoRange, PixelFormat::bgra}) {
    const auto buffer = RenderKit::PixelBuffers::make(1920, 1080, format);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->format(), format);
    EXPECT_EQ(buffer->width(), 1920);
    EXPECT_EQ(buffer->colourTags(), ColourTags::bt709());
  }
  EXPECT_EQ(RenderKit::PixelBuffers::make(0, 1080, PixelFormat::bgra), nullptr);
  EXPECT_EQ(RenderKit::PixelBuffers::make(1920, -1, PixelFormat::bgra), nullptr);

  // Made directly and not through PixelBuffers, so the tags checked below come from the call to
  // tag, which changes the picture in place.
  const auto untagged = PixelBuffer::make(4, 4, PixelFormat::bgra);
  RenderKit::PixelBuffers::tag(*untagged);
  EXPECT_EQ(untagged->colourTags(), ColourTags::bt709());
}

TEST(FramePool, GivesItsLimitOfTaggedPicturesThenNoneUntilOneComesBack) {
  const FramePool pool(320, 180, PixelFormat::bgra, 8);
  std::vector<PixelBuffer::Ref> held;
  for (int index = 0; index < 8; ++index) {
    held.push_back(pool.next());
    ASSERT_NE(held.back(), nullptr) << index;
    EXPECT_EQ(held.back()->colourTags(), ColourTags::bt709());
    EXPECT_EQ(held.back()->width(), 320);
    EXPECT_EQ(held.back()->format(), PixelFormat::bgra);
    held.back()->setColourTags({});  // what a user may do; the pool tags again
  }
  // All eight are still held, so the pool answers null; it neither waits nor goes beyond its
  // limit.
  EXPECT_EQ(pool.next(), nullptr);
  // Drops the only reference to one picture whose tags were cleared above. The next picture must
  // carry the tags again, and the one after it must be null, as eight are out once more.
  held.pop_back();
  const auto again = pool.next();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->colourTags(), ColourTags::bt709());
  EXPECT_EQ(pool.next(), nullptr);
}

TEST(FramePool, APoolThatCannotBeMadeGivesNothing) {
  // Zero width, zero height and a limit of zero each leave a pool that can be asked but gives
  // null.
  for (const FramePool& pool :
       {FramePool(0, 180, PixelFormat::bgra, 8), FramePool(320, 0, PixelFormat::bgra, 8),
        FramePool(320, 180, PixelFormat::bgra, 0)}) {
    EXPECT_EQ(pool.next(), nullptr);
  }
}

TEST(RendererSettings, TheProgramPoolShrinksForCanvasesTallerThanFullHD) {
  struct Case {
    std::int64_t width;
    std::int64_t height;
    int frames;
  };
  // The step down follows the height: 3840 × 1080 keeps 37 frames, while 1 × 1081 already drops to
  // 31. The last case has sides whose product, 1.6 × 10^19, does not fit a signed 64-bit integer.
  const Case cases[] = {
      {1280, 720, 37},  {1920, 1080, 37}, {3840, 1080, 37},
      {1920, 1200, 31}, {2560, 1440, 31}, {3840, 2160, 29},
      {7680, 4320, 19}, {1, 1081, 31},    {4'000'000'000, 4'000'000'000, 16},
  };
  for (const Case c : cases) {
    EXPECT_EQ(RenderKit::RendererSettings::outputFramesFor(CanvasSize(c.width, c.height)), c.frames)
        << c.width << " × " << c.height;
  }
}

}  // namespace
