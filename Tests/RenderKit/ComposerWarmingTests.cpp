// Readiness, warming and thumbnails.
#include <gtest/gtest.h>

#include <vector>

#include "ComposerTestSupport.h"
#include "RenderKit/Composing/Composer.h"

namespace {

using ComposerTesting::frameTime;
using ComposerTesting::graphicDraw;
using ComposerTesting::inputDraw;
using RenderKit::Composer;
using StreamBase::Draw;
using StreamBase::Fit;
using StreamBase::PixelRect;

using ComposerTest = ComposerTesting::ComposerTest;

// Readiness depends on graphics alone. An input without a picture does not hold a plan back, and
// an empty list of draws is ready at once.
TEST_F(ComposerTest, drawsWithoutGraphicsAreReadyEvenBeforeTheirInputsHavePictures) {
  EXPECT_TRUE(composer.isReady({inputDraw(camera), inputDraw(other)}, frameTime(10)));
  EXPECT_TRUE(composer.isReady({}, frameTime(10)));
}

TEST_F(ComposerTest, aPlanIsReadyOnceItsGraphicsShownRenderingsAreDrawn) {
  const auto graphic = RenderKitTesting::lowerThird("Ann");
  drawer->setLooks([](const StreamBase::Graphic&, const StreamBase::FrameTime&) {
    return StreamBase::GraphicLook{1, StreamBase::GraphicLook::Over{2, 0.5}};
  });
  // The rendering fading in fails, yet the plan becomes ready below, since only the one beneath it
  // is required.
  drawer->failVariant(2);
  const std::vector<Draw> draws{inputDraw(camera), graphicDraw(graphic, {480, 860, 960, 160})};
  drawer->hold();
  composer.warm(draws, frameTime(10));
  // Warming again while the first requests are still pending must not queue them twice; the list
  // of drawings at the end shows one of each.
  composer.warm(draws, frameTime(10));
  EXPECT_FALSE(composer.isReady(draws, frameTime(10)));
  drawer->release();
  settle();
  EXPECT_TRUE(composer.isReady(draws, frameTime(10)));
  // Each rendering was drawn once, at the size it covers, the one fading in too.
  EXPECT_EQ(drawer->drawings(), (std::vector<RenderKitTesting::FakeGraphicDrawer::Drawing>{
                                    {"Ann", 1, 960, 160}, {"Ann", 2, 960, 160}}));
}

// Only variant 1 is in the cache. Variant 2, fading in over it, is still missing and does not
// delay readiness.
TEST_F(ComposerTest, theRenderingFadingInIsNotWaitedFor) {
  const auto graphic = RenderKitTesting::lowerThird("Ann");
  drawer->setLooks([](const StreamBase::Graphic&, const StreamBase::FrameTime&) {
    return StreamBase::GraphicLook{1, StreamBase::GraphicLook::Over{2, 0.5}};
  });
  cache->want({graphic, 1, 960, 160});
  settle();
  EXPECT_TRUE(composer.isReady({graphicDraw(graphic, {480, 860, 960, 160})}, frameTime(10)));
}

TEST_F(ComposerTest, graphicsThatShowNothingAreNeitherWarmedNorWaitedFor) {
  const auto graphic = RenderKitTesting::lowerThird("Ann");
  for (const Fit fit : {Fit::fit, Fit::fill, Fit::stretch}) {
    Draw draw = graphicDraw(graphic, {480, 860, 0, 0});
    draw.fit = fit;
    // Nothing has been drawn yet, so this holds only because an empty box asks for no rendering.
    // Waiting for one would keep the plan unready for good.
    EXPECT_TRUE(composer.isReady({draw}, frameTime(10)));
    composer.warm({draw}, frameTime(10));
  }
  // An invalid region counts as the whole picture.
  const StreamBase::Graphic invalid(graphic.content, {960, 160},
                                    StreamBase::Graphic::Region{0.5, 0, 0.75, 1});
  // The region would end at 0.5 + 0.75 = 1.25, beyond the graphic. Were its width of 0.75 used,
  // the rendering would be 960 / 0.75 = 1280 wide instead of 960.
  composer.warm({graphicDraw(invalid, {480, 860, 960, 160})}, frameTime(10));
  settle();
  // A single drawing also proves that the three empty boxes queued nothing.
  EXPECT_EQ(drawer->drawings(),
            (std::vector<RenderKitTesting::FakeGraphicDrawer::Drawing>{{"Ann", 0, 960, 160}}));
}

TEST_F(ComposerTest, aThumbnailOfAnInputFitsItsNewestPictureIntoTheSizeAsked) {
  EXPECT_FALSE(composer.content(camera, std::nullopt, 320, 320, frameTime(10), false));
  show(camera, 9, 1280, 720);
  const auto newest = show(camera, 9.033, 1280, 720);

  // The time asked for lies before both pictures, and the newest is still used: for an input the
  // frame time does not select the picture.
  const auto thumbnail = composer.content(camera, std::nullopt, 320, 320, frameTime(5), true);
  ASSERT_TRUE(thumbnail);
  // The picture is scaled to fit inside the square, by 320 / 1280 = 0.25, so the thumbnail is 320
  // × 180 with no bars.
  EXPECT_EQ(thumbnail->size, StreamBase::CanvasSize(320, 180));
  ASSERT_EQ(thumbnail->list.quads.size(), 1u);
  const RenderKit::Quad& quad = thumbnail->list.quads[0];
  EXPECT_EQ(quad.pixels, newest);
  EXPECT_EQ(quad.kept, (PixelRect{0, 0, 1280, 720}));
  EXPECT_EQ(quad.rect, (PixelRect{0, 0, 320, 180}));
  EXPECT_EQ(quad.clip, quad.rect);
  EXPECT_EQ(quad.opacity, 1);
  EXPECT_TRUE(quad.seeThroughBlack);
  EXPECT_FALSE(thumbnail->list.opaque);
  EXPECT_FALSE(thumbnail->list.grain);
  EXPECT_FALSE(thumbnail->list.over);

  const auto cropped =
      composer.content(camera, StreamBase::Crop(0.25, 0, 0.25, 0), 320, 320, frameTime(5), false);
  ASSERT_TRUE(cropped);
  // The crop leaves 640 × 720, so the height now sets the scale: 640 × 320 / 720 = 284.4, rounded
  // to 284.
  EXPECT_EQ(cropped->size, StreamBase::CanvasSize(284, 320));
  EXPECT_EQ(cropped->list.quads[0].kept, (PixelRect{320, 0, 640, 720}));

  // A size with no width or no height gives no thumbnail, even though the input has a picture.
  EXPECT_FALSE(composer.content(camera, std::nullopt, 0, 320, frameTime(5), false));
  EXPECT_FALSE(composer.content(camera, std::nullopt, 320, 0, frameTime(5), false));
}

TEST_F(ComposerTest, aThumbnailOfAGraphicDrawsWhatIsMissingOnTheSpot) {
  const auto graphic = RenderKitTesting::lowerThird("Ann");
  drawer->setLooks([](const StreamBase::Graphic&, const StreamBase::FrameTime&) {
    return StreamBase::GraphicLook{3, StreamBase::GraphicLook::Over{4, 0.25}};
  });
  // Nothing was warmed or settled beforehand, so both renderings have to be made within this call.
  const auto thumbnail = composer.content(graphic, std::nullopt, 320, 320, frameTime(10), true);
  ASSERT_TRUE(thumbnail);
  // 960 × 160 scaled to a width of 320 is 53.3 high, rounded to 53.
  EXPECT_EQ(thumbnail->size, StreamBase::CanvasSize(320, 53));
  ASSERT_EQ(thumbnail->list.quads.size(), 2u);
  for (const RenderKit::Quad& quad : thumbnail->list.quads) {
    EXPECT_EQ(quad.rect, (PixelRect{0, 0, 320, 53}));
    // The graphic is rendered at the size of the thumbnail, so its pixels map one to one.
    EXPECT_EQ(quad.kept, (PixelRect{0, 0, 320, 53}));
    EXPECT_FALSE(quad.seeThroughBlack);
  }
  EXPECT_EQ(RenderKitTesting::variantOf(*thumbnail->list.quads[0].pixels), 3);
  EXPECT_EQ(thumbnail->list.quads[0].opacity, 1);
  EXPECT_EQ(RenderKitTesting::variantOf(*thumbnail->list.quads[1].pixels), 4);
  EXPECT_EQ(thumbnail->list.quads[1].opacity, 0.25);

  drawer->failVariant(3);
  drawer->failVariant(4);
  // A different text is used because the renderings made for the first could still be cached. With
  // both variants failing there is nothing to show, and no thumbnail is returned.
  EXPECT_FALSE(composer.content(RenderKitTesting::lowerThird("Bob"), std::nullopt, 320, 320,
                                frameTime(10), false));
}

}  // namespace
