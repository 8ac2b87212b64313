/*
 * Checks a graphic cache against a fake drawer that can be held, made to fail and asked what it
 * drew. Most tests queue drawings with want or picture, let the queue run dry with settle, and
 * then look at what the cache holds, what it hands out and how often the drawer was used. Holding
 * the drawer keeps a queued drawing from finishing, so that the answer given before it is stored
 * can be seen; it is released again before the next wait. The eviction tests rely on the order of
 * storing and finding pictures, and the small fixture repeats them with a budget that a single
 * picture exceeds.
 */
#include "RenderKit/Composing/GraphicCache.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "FakeGraphicDrawer.h"
#include "Platform/RealTime/RealTimeSection.h"
#include "Support/Allocations/ThreadAllocations.h"

namespace {

using RenderKit::GraphicCache;
using RenderKitTesting::FakeGraphicDrawer;
using RenderKitTesting::lowerThird;
using RenderKitTesting::variantOf;

class GraphicCacheTest : public testing::Test {
 protected:
  // The default budget is 64 × 2^20 = 67,108,864 bytes. The drawer is shared with the cache, so a
  // test can steer it and read its records while the cache uses it.
  explicit GraphicCacheTest(std::int64_t budget = 64 << 20)
      : drawer(std::make_shared<FakeGraphicDrawer>()),
        cache(std::make_unique<GraphicCache>(drawer, StreamBase::CanvasSize::hd, budget)) {}

  // Waits until everything queued so far has run.
  void settle() {
    // The wait keeps this promise alive until the queued callback, which refers to it, has set it.
    // Release a held drawer first, as the callback comes behind the drawings already queued.
    std::promise<void> done;
    cache->afterDraws([&] { done.set_value(); });
    done.get_future().wait();
  }

  // Two keys with the same name and different variants are renderings of one graphic, which is
  // what lets one stand in for the other.
  GraphicCache::Key key(const std::string& name, std::int64_t variant = 0, std::int64_t width = 96,
                        std::int64_t height = 16) {
    return {lowerThird(name), variant, width, height};
  }

  std::shared_ptr<FakeGraphicDrawer> drawer;
  std::unique_ptr<GraphicCache> cache;
};

TEST_F(GraphicCacheTest, aMissAnswersAtOnceAndQueuesOneDrawingHoweverOftenItIsAsked) {
  drawer->hold();
  const auto first = cache->picture(key("Ann"));
  EXPECT_EQ(first.pixels, nullptr);
  EXPECT_FALSE(first.exact);
  // The first drawing has now begun but cannot finish, so the second request meets a drawing under
  // way, not merely one waiting in the queue.
  drawer->waitForStarted(1);
  const auto second = cache->picture(key("Ann"));
  EXPECT_EQ(second.pixels, nullptr);
  EXPECT_FALSE(second.exact);
  cache->want(key("Ann"));
  // The two picture calls count as misses and the want between them and this line does not. The
  // later call that finds the picture leaves the count at 2.
  EXPECT_EQ(cache->misses(), 2);
  EXPECT_FALSE(cache->holds(key("Ann")));
  drawer->release();
  settle();

  EXPECT_EQ(drawer->drawings(), (std::vector<FakeGraphicDrawer::Drawing>{{"Ann", 0, 96, 16}}));
  const auto found = cache->picture(key("Ann"));
  ASSERT_NE(found.pixels, nullptr);
  EXPECT_TRUE(found.exact);
  EXPECT_EQ(found.pixels->width(), 96);
  EXPECT_EQ(cache->misses(), 2);
}

TEST_F(GraphicCacheTest, anotherRenderingOfTheSameGraphicStandsInUntilItsOwnIsDrawn) {
  cache->want(key("Countdown", 41));
  settle();
  // Keeps variant 40 from being stored, so that the answer can only come from variant 41.
  drawer->hold();
  const auto standIn = cache->picture(key("Countdown", 40));
  ASSERT_NE(standIn.pixels, nullptr);
  EXPECT_EQ(variantOf(*standIn.pixels), 41);
  EXPECT_FALSE(standIn.exact);
  // Other graphics and other sizes of nothing drawn yet have nothing to stand in.
  EXPECT_EQ(cache->picture(key("Other", 41)).pixels, nullptr);
  drawer->release();
  settle();
  const auto own = cache->picture(key("Countdown", 40));
  ASSERT_NE(own.pixels, nullptr);
  EXPECT_EQ(variantOf(*own.pixels), 40);
  EXPECT_TRUE(own.exact);
}

TEST_F(GraphicCacheTest, aFailedDrawingIsAnsweredAsHeldWithoutPixelsAndNotDrawnAgain) {
  cache->want(key("Slide", 1));
  settle();
  drawer->failVariant(2);
  cache->want(key("Slide", 2));
  settle();
  EXPECT_TRUE(cache->holds(key("Slide", 2)));
  const auto failed = cache->picture(key("Slide", 2));
  EXPECT_EQ(failed.pixels, nullptr);
  EXPECT_TRUE(failed.exact);
  // Gives a second drawing, had the lookup wrongly queued one, the time to run before the count.
  // The two drawings are variant 1 and the failed variant 2.
  settle();
  EXPECT_EQ(drawer->drawings().size(), 2u);
  // The graphic's last good picture still stands in for its other renderings.
  drawer->hold();
  // Variant 3 is not drawn yet. The answer is variant 1, so the later failure of variant 2 has not
  // replaced the graphic's last good picture.
  EXPECT_EQ(variantOf(*cache->picture(key("Slide", 3)).pixels), 1);
  drawer->release();
}

TEST_F(GraphicCacheTest, drawingNowDrawsOnTheCallingThreadOnlyWhatIsNotHeld) {
  const auto drawn = cache->drawNow(key("Now", 5));
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(variantOf(*drawn), 5);
  // The same pointer comes back, and the drawer's count stays at one: the second call is answered
  // from the cache.
  EXPECT_EQ(cache->drawNow(key("Now", 5)), drawn);
  EXPECT_EQ(drawer->drawings().size(), 1u);
  drawer->failVariant(6);
  // A failure gives null to the caller but is still recorded, so holds is true for a key without
  // pixels.
  EXPECT_EQ(cache->drawNow(key("Now", 6)), nullptr);
  EXPECT_TRUE(cache->holds(key("Now", 6)));
}

TEST_F(GraphicCacheTest, workQueuedAfterDrawingsRunsOnceTheyAreStored) {
  // With the drawer held, all three drawings and the callback are queued before any drawing can be
  // stored, so a callback that ran too early would report false.
  drawer->hold();
  cache->want(key("A"));
  cache->want(key("B"));
  cache->want(key("C"));
  std::promise<bool> heldAll;
  cache->afterDraws([&] {
    heldAll.set_value(cache->holds(key("A")) && cache->holds(key("B")) && cache->holds(key("C")));
  });
  drawer->release();
  EXPECT_TRUE(heldAll.get_future().get());
}

TEST_F(GraphicCacheTest, preparingHandsOnlyAListWithGraphicsToTheDrawerAndAlwaysCallsBack) {
  std::promise<void> empty;
  // An empty list has nothing for the drawer, yet the callback must still come, or a caller
  // waiting for it would hang.
  cache->prepare({}, [&] { empty.set_value(); });
  empty.get_future().wait();
  EXPECT_EQ(drawer->preparations(), 0u);
  std::promise<void> full;
  cache->prepare({lowerThird("Ann")}, [&] { full.set_value(); });
  full.get_future().wait();
  EXPECT_EQ(drawer->preparations(), 1u);
}

// Full-canvas 'BGRA' graphics count 1920 × 4 × 1080 bytes; eight fill the 64 MiB budget.
TEST_F(GraphicCacheTest, theNinthFullCanvasGraphicEvictsTheLeastRecentlyUsed) {
  // Eight pictures take 66,355,200 bytes and fit; a ninth would make 74,649,600, which is over the
  // budget.
  for (int k = 0; k < 8; ++k) cache->want(key("G" + std::to_string(k), 0, 1920, 1080));
  settle();
  // G0 was found just now, so G1 is the least recently used.
  EXPECT_TRUE(cache->picture(key("G0", 0, 1920, 1080)).exact);
  cache->want(key("G8", 0, 1920, 1080));
  settle();
  EXPECT_FALSE(cache->holds(key("G1", 0, 1920, 1080)));
  for (int k : {0, 2, 3, 4, 5, 6, 7, 8}) {
    EXPECT_TRUE(cache->holds(key("G" + std::to_string(k), 0, 1920, 1080))) << k;
  }
  // G1 has no picture left to stand in for it.
  drawer->hold();
  // Variant 1 was never drawn and variant 0, the only rendering of G1, is gone. The held drawer
  // keeps the new request from filling the gap.
  EXPECT_EQ(cache->picture(key("G1", 1, 1920, 1080)).pixels, nullptr);
  drawer->release();
}

TEST_F(GraphicCacheTest, evictingAnOlderRenderingKeepsTheGraphicsNewestPicture) {
  for (int k = 0; k < 8; ++k) cache->want(key("G" + std::to_string(k), 0, 1920, 1080));
  settle();
  // A second rendering of G0 becomes G0's newest; its first rendering is then evicted.
  cache->want(key("G0", 1, 1920, 1080));
  settle();
  EXPECT_FALSE(cache->holds(key("G0", 0, 1920, 1080)));
  drawer->hold();
  const auto standIn = cache->picture(key("G0", 2, 1920, 1080));
  ASSERT_NE(standIn.pixels, nullptr);
  EXPECT_EQ(variantOf(*standIn.pixels), 1);
  drawer->release();
}

TEST_F(GraphicCacheTest, atMost256PicturesAreKept) {
  // Pictures of 2 × 2 pixels come nowhere near the byte budget, so here the number of pictures
  // decides. Finding T0 makes T1 the oldest, and the 257th picture pushes T1 out.
  for (int k = 0; k < 256; ++k) cache->want(key("T" + std::to_string(k), 0, 2, 2));
  settle();
  EXPECT_TRUE(cache->picture(key("T0", 0, 2, 2)).exact);
  cache->want(key("T256", 0, 2, 2));
  settle();
  EXPECT_TRUE(cache->holds(key("T0", 0, 2, 2)));
  EXPECT_FALSE(cache->holds(key("T1", 0, 2, 2)));
  EXPECT_TRUE(cache->holds(key("T256", 0, 2, 2)));
}

class SmallGraphicCacheTest : public GraphicCacheTest {
 protected:
  // A 64 × 64 picture at four bytes a pixel takes at least 16,384 bytes, so each one alone is over
  // this budget of 1000.
  SmallGraphicCacheTest() : GraphicCacheTest(1000) {}
};

TEST_F(SmallGraphicCacheTest, aPictureLargerThanTheBudgetStaysAloneUntilTheNextDrawing) {
  cache->want(key("Big", 0, 64, 64));
  settle();
  // The newest picture stays even though it is over the budget; otherwise it would be evicted as
  // soon as it was stored and never be found.
  EXPECT_TRUE(cache->holds(key("Big", 0, 64, 64)));
  cache->want(key("Bigger", 0, 64, 64));
  settle();
  EXPECT_FALSE(cache->holds(key("Big", 0, 64, 64)));
  EXPECT_TRUE(cache->holds(key("Bigger", 0, 64, 64)));
}

// A picture evicted while a frame thread still holds it is not let go by that thread: its last
// use inside a real-time section frees nothing (the section would end the test program), and
// the cache lets the picture go at a later drawing, on the drawing's thread.
TEST_F(SmallGraphicCacheTest, anEvictedPictureStillHeldIsLetGoByALaterDrawingNotByItsHolder) {
  cache->want(key("Big", 0, 64, 64));
  settle();
  Platform::PixelBuffer::Ref held = cache->picture(key("Big", 0, 64, 64), false).pixels;
  ASSERT_NE(held, nullptr);
  // Watches the picture without owning it, so it expires exactly when the last owner lets go.
  const std::weak_ptr<Platform::PixelBuffer> watch = held;
  cache->want(key("Bigger", 0, 64, 64));
  settle();
  // The key is gone from the cache's answers here, but the picture itself still lives.
  ASSERT_FALSE(cache->holds(key("Big", 0, 64, 64)));

  const TestSupport::ThreadAllocations before = TestSupport::ThreadAllocations::current();
  {
    const Platform::RealTimeSection section("live tick");
    held.reset();
  }
  EXPECT_EQ(TestSupport::ThreadAllocations::current().since(before).releases, 0);
  // The test has given up its own reference, so something else still owns the picture: the cache
  // keeps evicted pictures until a later drawing.
  EXPECT_FALSE(watch.expired());

  cache->want(key("Biggest", 0, 64, 64));
  settle();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
