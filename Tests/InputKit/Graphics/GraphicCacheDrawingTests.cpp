// The compositor's cache of drawn graphics asking this drawer, as the renderer does.
#include <gtest/gtest.h>

#include <future>
#include <memory>

#include "InputKit/Adapters/Graphics/GraphicsDrawer.h"
#include "PictureProbes.h"
#include "RenderKit/Composing/GraphicCache.h"

namespace {

using StreamBase::Graphic;
using StreamBase::GraphicContent;

// Covers both ways into the cache: a picture drawn at once for the caller, and one that is asked
// for first and drawn later.
TEST(GraphicsDrawerInTheCompositorsCache, PicturesAreDrawnAheadAndFoundAgain) {
  const auto drawer =
      std::make_shared<InputKit::GraphicsDrawer>(std::nullopt, std::nullopt, std::nullopt);
  RenderKit::GraphicCache cache(drawer, StreamBase::CanvasSize::hd, 64 << 20);
  const Graphic lowerThird(GraphicContent::LowerThird{"Anna Hill", "Pastor", std::nullopt},
                           {960, 160});
  const Graphic countdown(
      GraphicContent::Countdown{Platform::Date{0}, 600, std::nullopt, std::nullopt}, {700, 300});

  // The braces name a picture by its graphic, variant and size in pixels; the lookups below repeat
  // the same values to find it again.
  const auto now = cache.drawNow({lowerThird, 0, 960, 160});
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->width(), 960);
  EXPECT_EQ(
      InputKitTesting::runsOfRows(InputKitTesting::Pixels(*now), InputKitTesting::isLetter).size(),
      2u);

  // Asked for on a frame: drawn on the cache's queue, found whole once that has run.
  EXPECT_FALSE(cache.picture({countdown, 90, 350, 150}).exact);
  // The lookup above queued the drawing. Waiting keeps the next lookup from running before it is
  // done, and keeps the promise, which the callback holds by reference, alive until it is set.
  std::promise<void> drawn;
  cache.afterDraws([&] { drawn.set_value(); });
  drawn.get_future().wait();
  const auto found = cache.picture({countdown, 90, 350, 150});
  ASSERT_TRUE(found.exact);
  ASSERT_NE(found.pixels, nullptr);
  EXPECT_EQ(found.pixels->height(), 150);
  // 350 by 150 is half the designed 700 by 300, so the plate reaches the last column, 349.
  EXPECT_EQ(
      InputKitTesting::boxOf(InputKitTesting::Pixels(*found.pixels), InputKitTesting::isCovered)
          .right,
      349);
  // Compares references: the buffer drawn at the start comes back itself, not a second drawing
  // that looks the same.
  EXPECT_EQ(cache.picture({lowerThird, 0, 960, 160}).pixels, now);
}

}  // namespace
