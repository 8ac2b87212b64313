/*
 * Builds render plans, composes them at chosen times and checks the draw list that comes back:
 * which pictures become quads, at what opacity and place, and whether a second list dissolves in
 * over the first. Pictures and health reports enter through the frame store, renderings of
 * graphics through the cache, and the layer memory carries a layer's last picture from one compose
 * to the next. Two clocks matter: fades of blank inputs and the hold on lost ones follow the tick,
 * while transitions follow the frame time 0.1 s before it. Cached renderings must be settled
 * before a compose that expects to find them.
 */
#include "RenderKit/Composing/Composer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "../Support/Allocations/ThreadAllocations.h"
#include "ComposerTestSupport.h"

namespace {

using ComposerTesting::at;
using ComposerTesting::graphicDraw;
using ComposerTesting::inputDraw;
using ComposerTesting::wholeCanvas;
using RenderKit::Composer;
using RenderKit::Quad;
using StreamBase::Draw;
using StreamBase::Fit;
using StreamBase::InputHealth;
using StreamBase::PixelRect;
using StreamBase::RenderPlan;

using ComposerTest = ComposerTesting::ComposerTest;

// The opacity of the quad of a picture in the list, or none when it is not drawn.
std::optional<double> opacityOf(const RenderKit::DrawList& list,
                                const Platform::PixelBuffer::Ref& pixels) {
  // Matches by buffer identity, not by content. Only the main list is searched, so a picture that
  // appears solely in the list dissolving in over it counts as not drawn.
  for (const Quad& quad : list.quads) {
    if (quad.pixels == pixels) return quad.opacity;
  }
  return std::nullopt;
}

// The opacity moves linearly with the tick: 0.125 s after the report at 10 s it is 1 - 0.125 × 4 =
// 0.5 on the way out, and 0.5 again on the way in. At zero the quad is left out altogether rather
// than kept with opacity 0.
TEST_F(ComposerTest, aBlankInputFadesOutAndBackInAtFourPerSecond) {
  struct Probe {
    double after;
    std::optional<double> opacity;
  };
  struct Row {
    const char* name;
    bool black;
    std::vector<Probe> probes;
  };
  const std::vector<Row> rows{
      {"reported black", true, {{0, 1.0}, {0.125, 0.5}, {0.25, std::nullopt}, {1, std::nullopt}}},
      {"shown again", false, {{0, std::nullopt}, {0.125, 0.5}, {0.25, 1.0}, {1, 1.0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new store and composer per row keep the blank reports of the row before from deciding
    // where this fade begins.
    store = std::make_shared<RenderKit::FrameStore>();
    composer = Composer(canvas, store, cache, drawer);
    const auto steady = show(other, 9);
    const auto fading = show(camera, 9);
    const RenderPlan plan{{inputDraw(other), inputDraw(camera, {0, 0, 640, 360})}, {}, {}};
    // Blanked two seconds earlier, the camera is fully faded out by 10 s, so the second row starts
    // its fade in from nothing.
    if (!row.black) store->blank(true, camera, at(8));
    store->blank(row.black, camera, at(10));
    for (const Probe& probe : row.probes) {
      const auto composed = compose(plan, 10 + probe.after);
      // The steady input keeps the plan from losing all its inputs, which is why the camera fades
      // by itself and no dissolve appears.
      EXPECT_EQ(opacityOf(composed.list, steady), 1.0) << probe.after;
      EXPECT_EQ(opacityOf(composed.list, fading), probe.opacity) << probe.after;
      EXPECT_FALSE(composed.list.over) << probe.after;
    }
  }
}

// The three seconds run from the report of the lost signal at 10 s, not from the last picture at 9
// s: at 12.9 s that picture is already 3.9 s old and still shown. The limit itself is outside the
// hold, so at exactly 13 s the fallback is drawn.
TEST_F(ComposerTest, aLostInputKeepsItsLastPictureForThreeSeconds) {
  const auto pixels = show(camera, 9);
  const auto backup = show(other, 9);
  store->health(InputHealth::noSignal("unplugged"), camera, at(10));
  const RenderPlan plan{{inputDraw(camera)}, {}, {inputDraw(other)}};

  const auto early = compose(plan, 12.9);
  EXPECT_TRUE(opacityOf(early.list, pixels));
  EXPECT_FALSE(early.fell);
  const auto late = compose(plan, 13);
  EXPECT_FALSE(opacityOf(late.list, pixels));
  EXPECT_TRUE(opacityOf(late.list, backup));
  EXPECT_TRUE(late.fell);
}

// Falling back needs at least one input among the draws and none of them present. Draws made of
// graphics alone, or no draws, therefore leave the fallback unused.
TEST_F(ComposerTest, theFallbackTakesOverOnlyWhenEveryInputOfTheDrawsIsGone) {
  const auto backup = show(other, 9);
  const auto lower =
      ComposerTesting::graphicDraw(RenderKitTesting::lowerThird("Ann"), {480, 860, 960, 160});
  struct Row {
    const char* name;
    RenderPlan plan;
    std::size_t quads;
    bool fell;
  };
  // A plan lists its draws, then the transition, then the fallback. In the third row the fallback
  // names the same missing camera, so switching would change nothing and the plan does not count
  // as fallen.
  const std::vector<Row> rows{
      {"an input never seen", {{inputDraw(camera)}, {}, {inputDraw(other)}}, 1, true},
      {"one of two inputs present", {{inputDraw(camera), inputDraw(other)}, {}, {}}, 1, false},
      {"a fallback equal to the draws", {{inputDraw(camera)}, {}, {inputDraw(camera)}}, 0, false},
      {"graphics only", {{lower}, {}, {inputDraw(other)}}, 0, false},
      {"nothing at all", {{}, {}, {inputDraw(other)}}, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // While the drawer is held the lower third cannot finish, so the graphics row reliably gives
    // no quad. Releasing and settling after the compose leaves no drawing pending for the next
    // row.
    drawer->hold();
    const auto composed = compose(row.plan, 10);
    drawer->release();
    settle();
    EXPECT_EQ(composed.list.quads.size(), row.quads);
    EXPECT_EQ(composed.fell, row.fell);
    // The canvas list stays opaque even when it holds no quads.
    EXPECT_TRUE(composed.list.opaque);
    EXPECT_FALSE(composed.list.grain);
    EXPECT_FALSE(composed.list.over);
  }
}

// A box of no size must not upset the fitting, whose ratios would otherwise divide by zero. For
// all three fits the quad is still made, with an empty rect and the whole 64 × 36 picture kept.
TEST_F(ComposerTest, anInputInAnEmptyBoxGivesAQuadThatDrawsNothing) {
  show(camera, 9);
  for (const Fit fit : {Fit::fit, Fit::fill, Fit::stretch}) {
    Draw draw = inputDraw(camera, {100, 50, 0, 0});
    draw.fit = fit;
    const auto composed = compose(RenderPlan{{draw}, {}, {}}, 10);
    ASSERT_EQ(composed.list.quads.size(), 1u);
    EXPECT_EQ(composed.list.quads[0].rect.width, 0);
    EXPECT_EQ(composed.list.quads[0].rect.height, 0);
    EXPECT_EQ(composed.list.quads[0].kept, (PixelRect{0, 0, 64, 36}));
  }
}

// The crop selects pixels of the source picture, while the clip limits the area of the canvas; the
// two must not affect each other.
TEST_F(ComposerTest, aQuadKeepsTheCroppedPartAndTheClippedBox) {
  show(camera, 9, 200, 100);
  Draw draw = inputDraw(camera, {100, 100, 800, 400});
  draw.crop = StreamBase::Crop(0.25, 0.1, 0.25, 0.3);
  draw.clip = PixelRect{0, 200, 1920, 1080};
  draw.fit = Fit::stretch;
  draw.opacity = 0.7;
  draw.seeThroughBlack = true;
  const auto composed = compose(RenderPlan{{draw}, {}, {}}, 10);
  ASSERT_EQ(composed.list.quads.size(), 1u);
  const Quad& quad = composed.list.quads[0];
  // The crop's shares are left, top, right and bottom. On 200 × 100 pixels they leave x = 0.25 ×
  // 200 = 50, y = 0.1 × 100 = 10, width 200 × 0.5 = 100 and height 100 × 0.6 = 60. These shares
  // are not all exact in binary, hence the tolerance.
  EXPECT_NEAR(quad.kept.x, 50, 1e-9);
  EXPECT_NEAR(quad.kept.y, 10, 1e-9);
  EXPECT_NEAR(quad.kept.width, 100, 1e-9);
  EXPECT_NEAR(quad.kept.height, 60, 1e-9);
  EXPECT_EQ(quad.rect, (PixelRect{100, 100, 800, 400}));
  // The box spans y from 100 to 500 and the clip begins at 200, which leaves 300 rows. The rect
  // above stays unclipped, because shrinking it would squeeze the picture instead of cutting it
  // off.
  EXPECT_EQ(quad.clip, (PixelRect{100, 200, 800, 300}));
  EXPECT_EQ(quad.opacity, 0.7);
  EXPECT_TRUE(quad.seeThroughBlack);
}

// Until the end the old side is the main list and the new side lies over it by the share of the
// length that has passed. From the end on, the new side is the main list and nothing lies over it.
TEST_F(ComposerTest, aTransitionDissolvesTheNewSideInOverItsLength) {
  const auto before = show(other, 9);
  const auto after = show(camera, 9);
  struct Row {
    const char* name;
    double seconds;
    double frameTime;  // the tick is 0.1 s later
    bool oldSide;
    std::optional<double> amount;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // At frame time 10.25 the share is (10.25 - 10) / 1 = 0.25; taken from the tick it would be
  // 0.35. The start gives a share of zero and so no second list. A length of zero, below zero or
  // NaN means the transition is already over.
  const std::vector<Row> rows{
      {"before the start", 1, 9.5, true, std::nullopt},
      {"at the start", 1, 10, true, std::nullopt},
      {"a quarter in", 1, 10.25, true, 0.25},
      {"at the end", 1, 11, false, std::nullopt},
      {"no length", 0, 10, false, std::nullopt},
      {"a negative length", -1, 10.5, false, std::nullopt},
      {"a length of no number", nan, 10.5, false, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const StreamBase::Transition fade{{inputDraw(other)}, {}, at(10), row.seconds};
    const RenderPlan plan{{inputDraw(camera)}, fade, {}};
    // The 0.1 added here is taken off again by compose, and rounding to whole nanoseconds removes
    // the floating-point residue, so the rows at the start and the end hit those instants exactly.
    const auto composed = compose(plan, row.frameTime + 0.1);
    ASSERT_EQ(composed.list.quads.size(), 1u);
    EXPECT_EQ(composed.list.quads[0].pixels, row.oldSide ? before : after);
    EXPECT_EQ(composed.list.over.has_value(), row.amount.has_value());
    if (row.amount && composed.list.over) {
      EXPECT_NEAR(composed.list.over->amount, *row.amount, 1e-9);
      ASSERT_EQ(composed.list.over->quads.size(), 1u);
      EXPECT_EQ(composed.list.over->quads[0].pixels, after);
    }
    EXPECT_FALSE(composed.fell);
  }
}

// With no input left to hold the picture, fading the camera alone would pass through black. The
// fallback is dissolved in over it instead, at the same speed of four per second.
TEST_F(ComposerTest, whenEveryInputIsGoingThePictureDissolvesIntoItsFallback) {
  const auto going = show(camera, 9);
  const auto backup = show(other, 9);
  store->blank(true, camera, at(10));
  const RenderPlan plan{{inputDraw(camera)}, {}, {inputDraw(other)}};
  const auto composed = compose(plan, 10.1);
  ASSERT_EQ(composed.list.quads.size(), 1u);
  EXPECT_EQ(composed.list.quads[0].pixels, going);
  // The going picture keeps full opacity because the dissolve already does the mixing; fading it
  // as well would darken the middle of the change.
  EXPECT_EQ(composed.list.quads[0].opacity, 1);
  ASSERT_TRUE(composed.list.over);
  // 0.1 s after the report the camera has lost 0.1 × 4 = 0.4, which becomes the share of the
  // fallback. The plan counts as fallen from here, not only once the dissolve ends.
  EXPECT_NEAR(composed.list.over->amount, 0.4, 1e-9);
  ASSERT_EQ(composed.list.over->quads.size(), 1u);
  EXPECT_EQ(composed.list.over->quads[0].pixels, backup);
  EXPECT_TRUE(composed.fell);

  // With a steady input beside it, the going one only fades.
  const RenderPlan both{{inputDraw(other), inputDraw(camera, {0, 0, 640, 360})}, {}, {}};
  const auto shared = compose(both, 10.1);
  EXPECT_FALSE(shared.list.over);
  EXPECT_NEAR(*opacityOf(shared.list, going), 0.6, 1e-9);
  EXPECT_FALSE(shared.fell);
}

TEST_F(ComposerTest, aGraphicShowsItsRenderingWithTheOneFadingInOverIt) {
  const auto graphic = RenderKitTesting::lowerThird("Ann");
  drawer->setLooks([](const StreamBase::Graphic&, const StreamBase::FrameTime&) {
    return StreamBase::GraphicLook{1, StreamBase::GraphicLook::Over{2, 0.3}};
  });
  // The size asked for must equal the one the composer works out for the box, or the compose would
  // miss these renderings.
  cache->want({graphic, 1, 960, 160});
  cache->want({graphic, 2, 960, 160});
  settle();
  Draw draw = graphicDraw(graphic, {480, 860, 960, 160}, 0.8);
  draw.seeThroughBlack = true;
  const auto composed = compose(RenderPlan{{draw}, {}, {}}, 10);
  ASSERT_EQ(composed.list.quads.size(), 2u);
  EXPECT_EQ(RenderKitTesting::variantOf(*composed.list.quads[0].pixels), 1);
  EXPECT_EQ(composed.list.quads[0].opacity, 0.8);
  EXPECT_EQ(RenderKitTesting::variantOf(*composed.list.quads[1].pixels), 2);
  // The opacity of the draw scales the rendering fading in: 0.8 × 0.3 = 0.24. The rendering
  // beneath it keeps the full 0.8.
  EXPECT_NEAR(composed.list.quads[1].opacity, 0.24, 1e-12);
  for (const Quad& quad : composed.list.quads) {
    EXPECT_EQ(quad.kept, (PixelRect{0, 0, 960, 160}));
    EXPECT_EQ(quad.rect, (PixelRect{480, 860, 960, 160}));
    // Seeing through black applies to inputs only, so the flag set on the draw is dropped for
    // graphics.
    EXPECT_FALSE(quad.seeThroughBlack);
  }
}

// The compose has frame time 10.0 s, when variant 9 is showing, and the change to 8 at 10.5 s lies
// less than a second ahead. Both are requested by this single compose, so the next one is ready
// when it is due.
TEST_F(ComposerTest, theRenderingDueWithinASecondIsDrawnAhead) {
  const auto graphic = RenderKitTesting::lowerThird("Countdown");
  // Variant 9 until 10.5 s, then 8 (a countdown's seconds left).
  drawer->setLooks([](const StreamBase::Graphic&, const StreamBase::FrameTime& time) {
    return StreamBase::GraphicLook{time.stamp < at(10.5) ? 9 : 8, std::nullopt};
  });
  drawer->hold();
  compose(RenderPlan{{graphicDraw(graphic, {480, 860, 960, 160})}, {}, {}}, 10.1);
  drawer->release();
  settle();
  const auto drawings = drawer->drawings();
  ASSERT_EQ(drawings.size(), 2u);
  // The sum 9 + 8 proves that both variants were drawn without depending on their order.
  EXPECT_EQ(drawings[0].variant + drawings[1].variant, 17);
}

// A changed graphic takes time to draw, and without the memory its layer would vanish for some
// frames. The memory belongs to the layer, not the graphic, so the old text stands in for the new
// one.
TEST_F(ComposerTest, aLayerKeepsShowingItsLastPictureWhileItsChangedGraphicIsDrawn) {
  const StreamBase::LayerID layer("lower third");
  const auto first = RenderKitTesting::lowerThird("Ann");
  const auto second = RenderKitTesting::lowerThird("Bob");
  cache->want({first, 0, 960, 160});
  settle();
  const auto shown =
      compose(RenderPlan{{graphicDraw(first, {480, 860, 960, 160}, 1, layer)}, {}, {}}, 10);
  ASSERT_EQ(shown.list.quads.size(), 1u);
  const auto firstPicture = shown.list.quads[0].pixels;
  EXPECT_EQ(memory.picture(layer), firstPicture);

  // Keeps the second graphic unfinished during the next two composes.
  drawer->hold();
  const RenderPlan changed{{graphicDraw(second, {480, 860, 960, 160}, 1, layer)}, {}, {}};
  const auto waiting = compose(changed, 10.1);
  ASSERT_EQ(waiting.list.quads.size(), 1u);
  EXPECT_EQ(waiting.list.quads[0].pixels, firstPicture);
  EXPECT_EQ(memory.picture(layer), firstPicture);

  // Without a remembered picture the layer draws nothing and keeps no entry.
  memory = RenderKit::LayerMemory();
  const StreamBase::LayerID elsewhere("elsewhere");
  const auto empty =
      compose(RenderPlan{{graphicDraw(second, {480, 860, 960, 160}, 1, elsewhere)}, {}, {}}, 10.2);
  EXPECT_TRUE(empty.list.quads.empty());
  // An entry is made only when there is a picture to remember, so layers that never showed
  // anything do not pile up.
  EXPECT_TRUE(memory.empty());
  drawer->release();
  settle();
  const auto drawn = compose(changed, 10.3);
  ASSERT_EQ(drawn.list.quads.size(), 1u);
  // Once the rendering is there, the new picture replaces the old one in the quad and in the
  // layer's single entry.
  EXPECT_NE(drawn.list.quads[0].pixels, firstPicture);
  EXPECT_EQ(memory.picture(layer), drawn.list.quads[0].pixels);
  EXPECT_EQ(memory.size(), 1u);
}

TEST_F(ComposerTest, aDrawWithoutOpacityMakesNoQuadAndAsksNothing) {
  show(camera, 9);
  const StreamBase::LayerID layer("hidden");
  const RenderPlan plan{
      {inputDraw(camera, wholeCanvas, 0),
       graphicDraw(RenderKitTesting::lowerThird("Ann"), {0, 0, 960, 160}, 0, layer)},
      {},
      {}};
  const auto composed = compose(plan, 10);
  EXPECT_TRUE(composed.list.quads.empty());
  // No miss means the cache was not even asked. An invisible draw must not cost a rendering.
  EXPECT_EQ(cache->misses(), 0);
  EXPECT_TRUE(memory.empty());
  // Settling first gives a drawing queued by mistake the time to show up in the list.
  settle();
  EXPECT_TRUE(drawer->drawings().empty());
}

// A part holds the share of the graphic that is shown and the pixel size of the whole graphic at
// that scale. The size is the rect divided by the share: 480 pixels for half the width give 960.
TEST(ComposerPart, placesTheShownPartOfAGraphicAtThePixelsItCovers) {
  const StreamBase::CanvasSize canvas(1920, 1080);
  struct Row {
    const char* name;
    std::optional<StreamBase::Graphic::Region> region;
    std::optional<StreamBase::Crop> crop;
    PixelRect rect;
    // None when the rect is empty or not finite, as no pixel size can be derived from it.
    std::optional<Composer::Part> part;
  };
  using Region = StreamBase::Graphic::Region;
  // A crop is taken within the region: half of a region that starts at 0.5 and is 0.5 wide starts
  // at 0.75 and is 0.25 wide, and 240 / 0.25 is again 960. A region reaching 0.5 + 0.75 = 1.25 is
  // invalid. A tenth of the graphic filling the canvas would need 19200 × 10800, which is capped
  // at 3840 × 2160. Sizes are rounded, 10.5 to 11 and not to the even 10, and then raised to at
  // least 1.
  const std::vector<Row> rows{
      {"the whole graphic",
       std::nullopt,
       std::nullopt,
       {480, 860, 960, 160},
       Composer::Part{{0, 0, 1, 1}, 960, 160}},
      {"a region",
       Region{0.5, 0, 0.5, 1},
       std::nullopt,
       {0, 0, 480, 160},
       Composer::Part{{0.5, 0, 0.5, 1}, 960, 160}},
      {"a crop of a region",
       Region{0.5, 0, 0.5, 1},
       StreamBase::Crop(0.5, 0, 0, 0.5),
       {0, 0, 240, 80},
       Composer::Part{{0.75, 0, 0.25, 0.5}, 960, 160}},
      {"an invalid region shows the whole",
       Region{0.5, 0, 0.75, 1},
       std::nullopt,
       {0, 0, 960, 160},
       Composer::Part{{0, 0, 1, 1}, 960, 160}},
      {"at most twice the canvas",
       Region{0, 0, 0.1, 0.1},
       std::nullopt,
       {0, 0, 1920, 1080},
       Composer::Part{{0, 0, 0.1, 0.1}, 3840, 2160}},
      {"at least one pixel",
       std::nullopt,
       std::nullopt,
       {0, 0, 0.2, 0.4},
       Composer::Part{{0, 0, 1, 1}, 1, 1}},
      {"halves away from zero",
       std::nullopt,
       std::nullopt,
       {0, 0, 100.5, 10.5},
       Composer::Part{{0, 0, 1, 1}, 101, 11}},
      {"an empty rect", std::nullopt, std::nullopt, {0, 0, 0, 160}, std::nullopt},
      {"a rect of no finite size",
       std::nullopt,
       std::nullopt,
       {0, 0, std::numeric_limits<double>::infinity(), 160},
       std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const StreamBase::Graphic graphic(StreamBase::GraphicContent::Words{"Hi", 1, 1, 1, 40},
                                      {960, 160}, row.region);
    EXPECT_EQ(Composer::Part::make(graphic, row.crop, row.rect, canvas), row.part);
  }
}

TEST_F(ComposerTest, composingASteadyPictureAllocatesNothing) {
  show(camera, 9);
  show(other, 9);
  const auto graphic = RenderKitTesting::lowerThird("Ann");
  cache->want({graphic, 0, 960, 160});
  settle();
  // A short name could be copied inside the string object without allocating, which would hide a
  // copy of the key made on every compose.
  const StreamBase::LayerID layer("a layer with a name too long for a short string");
  const RenderPlan plan{{inputDraw(camera), inputDraw(other, {1220, 60, 640, 360}),
                         graphicDraw(graphic, {480, 860, 960, 160}, 1, layer)},
                        {},
                        {inputDraw(other)}};
  RenderKit::ComposeScratch scratch;
  Composer::Composed composed;
  // The first two composes grow the working storage and both tables of the layer memory.
  for (int k = 0; k < 2; ++k) {
    composer.compose(plan, at(10), ComposerTesting::frameTime(9.9), false, memory, scratch,
                     composed);
  }
  // Only the compose stands between the two readings, because the checks themselves may allocate.
  // Scratch and result are the ones already grown by the earlier composes.
  const auto before = TestSupport::ThreadAllocations::current();
  composer.compose(plan, at(10.033), ComposerTesting::frameTime(9.933), false, memory, scratch,
                   composed);
  const auto made = TestSupport::ThreadAllocations::current().since(before);
  EXPECT_EQ(made.allocations, 0);
  EXPECT_EQ(made.releases, 0);
  // Shows that the compose did its full work, two inputs and the graphic, and was not free of
  // allocations merely because it drew nothing.
  EXPECT_EQ(composed.list.quads.size(), 3u);
}

}  // namespace
