/*
 * Checks how pictures are sized, stamped, pooled and drawn by comparing results with exact numbers
 * worked out beforehand. Sizes go through `Pictures::fit`, times through `StampOrder`, and buffers
 * come either straight from a pool or through `Pictures::drawn`, whose pixels are read back with
 * `pixelOf`. A buffer counts as in use while a reference to it lives, so how long the tests hold
 * references decides which later requests succeed.
 */
#include "InputKit/Contract/Pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "InputKit/Contract/PicturePool.h"
#include "InputKit/Contract/StampOrder.h"
#include "Platform/Draw/Path.h"

namespace {

using InputKit::PicturePool;
using InputKit::Pictures;
using Platform::MediaTime;
using Platform::PixelBuffer;
using Platform::PixelFormat;

// The pixel at (x, y) of a 'BGRA' buffer.
Platform::Pixel pixelOf(const PixelBuffer& buffer, int x, int y) {
  // The row offset uses `bytesPerRow` and not width times four, because rows may be padded. With
  // 32 bytes a row, pixel (3, 2) starts at byte 2 * 32 + 3 * 4 = 76. Nothing checks the range, so
  // x and y must lie inside the buffer.
  const auto* at = buffer.plane(0).data +
                   static_cast<std::size_t>(y) * buffer.plane(0).bytesPerRow +
                   static_cast<std::size_t>(x) * 4;
  return {at[0], at[1], at[2], at[3]};
}

TEST(PicturesFit, KeepsProportionsInsideTheCanvas) {
  struct Case {
    StreamBase::PixelSize size;
    Pictures::Fitted fitted;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The tighter side sets the scale: 612 x 792 grows by 1080 / 792, so its width becomes 834.5 and
  // rounds to 835. A side that would round to zero is held at one: 1 x 5000 gives a width of
  // 0.216. A zero, negative or NaN side has no proportions to keep and yields the whole canvas.
  const std::vector<Case> cases{
      {{390, 844}, {499, 1080}},    {{612, 792}, {835, 1080}}, {{1280, 720}, {1920, 1080}},
      {{3000, 1}, {1920, 1}},       {{1, 5000}, {1, 1080}},    {{1, 100000}, {1, 1080}},
      {{3840, 2160}, {1920, 1080}}, {{0, 720}, {1920, 1080}},  {{nan, 720}, {1920, 1080}},
      {{-4, 3}, {1920, 1080}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.width << " x " << c.size.height);
    EXPECT_EQ(Pictures::fit(c.size, StreamBase::CanvasSize::hd), c.fitted);
  }
  // 2 x 3 in 5 x 5 is 3.333 x 5; 3 x 2 in 5 x 5 is 5 x 3.333; halves round away from zero.
  EXPECT_EQ(Pictures::fit({2, 3}, StreamBase::CanvasSize(5, 5)), (Pictures::Fitted{3, 5}));
  // The scale is 2.5, so the height is exactly 2.5 and rounds up to 3.
  EXPECT_EQ(Pictures::fit({2, 1}, StreamBase::CanvasSize(5, 5)), (Pictures::Fitted{5, 3}));
}

TEST(StampOrder, TimesRiseByAMicrosecondWhenTheyDoNot) {
  // Only the nanosecond timescale holds a microsecond as whole ticks. One tick of 600 lasts about
  // 1667 microseconds, so there the step needs a finer timescale than the input's.
  for (const std::int32_t timescale : {MediaTime::nanosecondTimescale, 600, 44100, 90000}) {
    SCOPED_TRACE(timescale);
    InputKit::StampOrder order;
    const auto at = [timescale](std::int64_t seconds) {
      return MediaTime::make(seconds * timescale, timescale);
    };
    const MediaTime microsecond = MediaTime::make(1, 1'000'000);
    EXPECT_EQ(order.stamp(at(10)), at(10));
    const MediaTime second = order.stamp(at(10));
    EXPECT_DOUBLE_EQ(second.seconds(at(10)), microsecond.seconds());
    EXPECT_EQ(second, MediaTime::make(10'000'001, 1'000'000));
    // A time that goes back is placed after the last stamp given out, not after the last time
    // received: 9 s becomes 10.000002 s.
    EXPECT_EQ(order.stamp(at(9)), MediaTime::make(10'000'002, 1'000'000));
    EXPECT_EQ(order.stamp(at(12)), at(12));
    // An invalid time is treated like one that does not rise, and follows the 12 s stamp by a
    // microsecond.
    EXPECT_EQ(order.stamp(MediaTime::invalid()), MediaTime::make(12'000'001, 1'000'000));
  }
  // A timescale that cannot hold a microsecond beside its own still moves on by one.
  InputKit::StampOrder odd;
  // This timescale shares no factor with 1,000,000, so a common one would be near 2 * 10^15, far
  // past 32 bits. The step may then be inexact, which is why the checks below are bounds and not
  // an equality.
  const MediaTime first = MediaTime::make(7, 1'999'999'999);
  odd.stamp(first);
  const MediaTime next = odd.stamp(first);
  EXPECT_GT(next, first);
  EXPECT_LT(next.seconds(first), 1.001e-6);
  // Before any time, an invalid one is handed back and not kept.
  InputKit::StampOrder fresh;
  EXPECT_FALSE(fresh.stamp(MediaTime::invalid()).valid);
  EXPECT_FALSE(fresh.last);
}

TEST(PicturesPool, RefusesSizesNoInputPoolsAndTagsItsBuffers) {
  // Both sides must lie in 1 to 8192 and the count must be at least 1. Each refused call breaks
  // one of these limits, and the accepted one sits right on them.
  EXPECT_FALSE(Pictures::pool(0, 1080, PixelFormat::yuv420VideoRange, 6));
  EXPECT_FALSE(Pictures::pool(1920, -1, PixelFormat::yuv420VideoRange, 6));
  EXPECT_FALSE(Pictures::pool(8193, 1080, PixelFormat::yuv420VideoRange, 6));
  EXPECT_FALSE(Pictures::pool(1920, 8193, PixelFormat::bgra, 6));
  EXPECT_FALSE(Pictures::pool(1920, 1080, PixelFormat::bgra, 0));
  ASSERT_TRUE(Pictures::pool(8192, 8192, PixelFormat::bgra, 1));

  const auto pool = Pictures::pool(64, 36, PixelFormat::yuv420VideoRange, 2);
  ASSERT_TRUE(pool);
  // Both references stay alive to the end of the test, which is what makes the third request fail.
  const PixelBuffer::Ref first = Pictures::buffer(*pool);
  const PixelBuffer::Ref second = Pictures::buffer(*pool);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->colourTags(), Pictures::tags);
  EXPECT_EQ(first->format(), PixelFormat::yuv420VideoRange);
  EXPECT_EQ(first->width(), 64);
  EXPECT_FALSE(Pictures::buffer(*pool)) << "the minimum is also the most in use at once";
}

TEST(PicturesDrawn, StartsTransparentAndHoldsOnlyWhatWasDrawn) {
  const auto paintSquare = [](Platform::DrawContext& context) {
    Platform::Path square;
    square.addRect({2, 1, 3, 2});
    context.fill(square, Platform::Color{1, 0, 0, 1});
  };
  // A side of zero or less gives no picture.
  EXPECT_FALSE(Pictures::drawn(0, 10, nullptr, paintSquare));
  EXPECT_FALSE(Pictures::drawn(10, 0, nullptr, paintSquare));
  EXPECT_FALSE(Pictures::drawn(10, -3, nullptr, paintSquare));

  PicturePool pool;
  // A pooled buffer keeps the pixels of its last use: the first drawing fills everything.
  {
    // The reference is dropped at the end of this block, so the green buffer can be handed out
    // again to the pooled drawing below. Without clearing, green would show around the square
    // there.
    const PixelBuffer::Ref full = Pictures::drawn(8, 4, &pool, [](Platform::DrawContext& c) {
      Platform::Path all;
      all.addRect({0, 0, 8, 4});
      c.fill(all, Platform::Color{0, 1, 0, 1});
    });
    ASSERT_TRUE(full);
    EXPECT_EQ(pixelOf(*full, 0, 0), (Platform::Pixel{0, 255, 0, 255}));
  }
  for (PicturePool* from : {&pool, static_cast<PicturePool*>(nullptr)}) {
    SCOPED_TRACE(from == nullptr ? "own buffer" : "pooled");
    const PixelBuffer::Ref picture = Pictures::drawn(8, 4, from, paintSquare);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->format(), PixelFormat::bgra);
    EXPECT_EQ(picture->colourTags(), Pictures::tags);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 8; ++x) {
        // The square covers x 2 to 4 and y 1 to 2, six of the 32 pixels; its right and lower edges
        // are exclusive.
        const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
        // Opaque red reads 0, 0, 255, 255 because the bytes run blue, green, red, alpha.
        const Platform::Pixel expected =
            inside ? Platform::Pixel{0, 0, 255, 255} : Platform::Pixel{};
        EXPECT_EQ(pixelOf(*picture, x, y), expected) << x << ", " << y;
      }
    }
  }
}

TEST(PicturesDrawn, AnImageCoversABufferOfItsOwnSize) {
  auto context = Platform::DrawContext::make(5, 3);
  Platform::Path half;
  half.addRect({0, 0, 2, 3});
  // Half opacity makes a second blend visible: alpha applied twice would leave a quarter. Columns
  // 2 to 4 stay undrawn, so the copy must carry transparent pixels over too.
  context->fill(half, Platform::Color{0, 0, 1, 0.5});
  const Platform::Image::Ref image = *context->finishImage();
  const PixelBuffer::Ref picture = Pictures::drawn(*image);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width(), 5);
  ASSERT_EQ(picture->height(), 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(pixelOf(*picture, x, y), image->pixel(x, y));
  }
}

TEST(PicturePool, RemakesItsPoolOnlyWhenTheSizeChanges) {
  PicturePool pool;
  std::vector<PixelBuffer::Ref> held;
  // Holding every buffer uses the pool up, so the next request of this size can only succeed if a
  // new pool were made.
  for (int i = 0; i < PicturePool::minimum; ++i) held.push_back(pool.buffer(16, 9));
  for (const auto& buffer : held) ASSERT_TRUE(buffer);
  EXPECT_FALSE(pool.buffer(16, 9)) << "the same pool, all of its buffers in use";
  const PixelBuffer::Ref other = pool.buffer(32, 18);
  ASSERT_TRUE(other) << "another size, a new pool";
  EXPECT_EQ(other->width(), 32);
  EXPECT_EQ(other->colourTags(), Pictures::tags);
  EXPECT_FALSE(pool.buffer(0, 18));
  // The first 16 x 9 buffers are all still held, so this one must come from a newly made pool and
  // not from the first.
  EXPECT_TRUE(pool.buffer(16, 9)) << "a failed size is tried again";
}

}  // namespace
