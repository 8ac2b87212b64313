/*
 * Checks that a pool gives out no more than its limit of buffers at once, reuses released ones,
 * and that a buffer stays usable after its pool is gone. Dropping the last Ref gives a buffer
 * back, so the tests steer the pool by how long they keep their Refs. Reuse is recognised by the
 * address of plane 0.
 */
#include "Platform/Media/PixelBufferPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace {

using Platform::ColourTags;
using Platform::PixelBuffer;
using Platform::PixelBufferPool;
using Platform::PixelFormat;

TEST(PixelBufferPool, RefusesBeyondItsLimitAndRecoversWhenABufferComesBack) {
  const PixelBufferPool pool(64, 36, PixelFormat::yuv420VideoRange, 3);
  std::vector<PixelBuffer::Ref> held;
  for (int index = 0; index < 3; ++index) {
    held.push_back(pool.take());
    ASSERT_NE(held.back(), nullptr) << index;
  }
  EXPECT_EQ(pool.take(), nullptr);
  EXPECT_EQ(pool.take(), nullptr) << "a refusal does not use up anything";

  const std::uint8_t* returned = held[1]->plane(0).data;
  held.erase(held.begin() + 1);
  // Two Refs remain in `held`, so this one brings the count back to three and the take after it is
  // refused again.
  const auto again = pool.take();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->plane(0).data, returned) << "the released buffer is handed out again";
  EXPECT_EQ(pool.take(), nullptr);
}

TEST(PixelBufferPool, SteadyUseNeverMakesMoreBuffersThanAreHeldAtOnce) {
  const PixelBufferPool pool(32, 32, PixelFormat::bgra, 8);
  std::set<const std::uint8_t*> seen;
  PixelBuffer::Ref older;
  PixelBuffer::Ref newer;
  for (int frame = 0; frame < 1000; ++frame) {
    // The move drops the buffer of two frames ago before the next take, so no more than two are
    // ever out. Were it dropped after the take, three would be needed.
    older = std::move(newer);
    newer = pool.take();
    ASSERT_NE(newer, nullptr) << frame;
    seen.insert(newer->plane(0).data);
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST(PixelBufferPool, HandsOutBuffersOfItsSizeWithoutTheLastUsersTags) {
  // With a limit of 1, `second` can only be the buffer `first` gave up at the end of the inner
  // scope.
  const PixelBufferPool pool(20, 10, PixelFormat::yuv420VideoRange, 1);
  EXPECT_EQ(pool.width(), 20);
  EXPECT_EQ(pool.height(), 10);
  EXPECT_EQ(pool.format(), PixelFormat::yuv420VideoRange);
  EXPECT_EQ(pool.limit(), 1);
  {
    const auto first = pool.take();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 20);
    EXPECT_EQ(first->height(), 10);
    EXPECT_EQ(first->format(), PixelFormat::yuv420VideoRange);
    EXPECT_EQ(first->planeCount(), 2);
    first->setColourTags(ColourTags::bt709());
    first->plane(0).data[0] = 77;
  }
  const auto second = pool.take();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->colourTags(), ColourTags{});
  EXPECT_EQ(second->plane(0).data[0], 77) << "pixels are reused as they are, not cleared";
}

TEST(PixelBufferPool, ABufferOutlivesItsPool) {
  PixelBuffer::Ref kept;
  std::weak_ptr<PixelBuffer> watch;
  {
    const PixelBufferPool pool(16, 16, PixelFormat::bgra, 2);
    kept = pool.take();
    watch = kept;
  }
  ASSERT_NE(kept, nullptr);
  // The last byte of the first row, 16 pixels of 4 bytes, written when the pool is already
  // destroyed.
  kept->plane(0).data[16 * 4 - 1] = 1;
  const PixelBuffer::Ref shared = kept;
  kept.reset();
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(shared->plane(0).data[16 * 4 - 1], 1);
}

TEST(PixelBufferPool, ThreadsSharingAPoolNeverHoldTheSameBufferOrMoreThanTheLimit) {
  constexpr int limit = 4;
  const PixelBufferPool pool(8, 8, PixelFormat::bgra, limit);
  std::atomic<int> inUse{0};
  std::atomic<int> overLimit{0};
  std::atomic<int> clashes{0};
  std::atomic<int> refusals{0};
  std::vector<std::thread> threads;
  for (int id = 1; id <= 6; ++id) {
    threads.emplace_back([&, id] {
      for (int round = 0; round < 2000; ++round) {
        auto buffer = pool.take();
        if (!buffer) {
          refusals.fetch_add(1);
          continue;
        }
        // fetch_add gives the count before this thread, hence the + 1: a fifth holder reads 4 and
        // 5 > 4 is counted. The count goes up after the take and down before `buffer` is released,
        // so it never exceeds the buffers really held.
        if (inUse.fetch_add(1) + 1 > limit) overLimit.fetch_add(1);
        auto* mark = buffer->plane(0).data;
        mark[0] = static_cast<std::uint8_t>(id);
        // Gives another thread the chance to write its own id here, should it hold the same
        // buffer.
        std::this_thread::yield();
        if (mark[0] != id) clashes.fetch_add(1);
        inUse.fetch_sub(1);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(overLimit.load(), 0);
  EXPECT_EQ(clashes.load(), 0);
  // At least one take must have succeeded, or the two zeros above would prove nothing.
  EXPECT_LT(refusals.load(), 6 * 2000);
}

TEST(PixelBufferPoolDeathTest, NeedsASizeAndALimit) {
  EXPECT_DEATH(PixelBufferPool(0, 8, PixelFormat::bgra, 1), "a pixel buffer pool needs a size");
  EXPECT_DEATH(PixelBufferPool(8, 8, PixelFormat::bgra, 0),
               "a pixel buffer pool needs room for a buffer");
}

}  // namespace
