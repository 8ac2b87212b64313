/*
 * Checks crop mode from two sides: as an operation on a scene state, and as the geometry behind
 * dragging a crop handle. The operation tests build a state with the editor fixture, perform an
 * enter or leave operation on it, and compare the refusal or the resulting state and events. The
 * drag tests skip the state: cropDragOf turns a placed layer, a source size and a canvas into an
 * optional starting point, and dragged turns that plus a handle and a movement into a visible
 * rectangle and a crop. The expected rectangles are in canvas pixels, the crops in fractions of
 * the source.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "SceneCore/EditorFixtures.h"
#include "SceneCore/GeometryPrinting.h"
#include "SceneCore/Scene/Editing/Change.h"
#include "SceneCore/Scene/Editing/CropModeEdits.h"
#include "SceneCore/Scene/Pointer/CropDragging.h"

namespace {

using namespace SceneCore;
using namespace ShowBuilders;
using namespace EditorFixtures;
using StreamBase::Crop;
using StreamBase::Fit;
using StreamBase::LayerID;
using StreamBase::PixelRect;
using StreamBase::PixelSize;
using Op = SceneOperation;

const StreamBase::CanvasSize hd(1920, 1080);
const PixelSize hdSource{1920, 1080};

// The size is that of the picture's source, not of the canvas or the layer's box. It travels as
// whole numbers, so this helper cannot express a NaN or infinite size.
SceneOperation enter(const std::string& layer, const StackID& stack = sceneA,
                     std::int64_t width = 1920, std::int64_t height = 1080) {
  return {Op::CropModeCase{LayerID(layer), stack, width, height}};
}

// An absent layer is what makes the operation a leave. The zero size would be refused when
// entering, so a leave that succeeds also shows that the size is not looked at.
SceneOperation leave(const StackID& stack = sceneA) {
  return {Op::CropModeCase{std::nullopt, stack, 0, 0}};
}

Layer placed(Layer layer, Box box, Fit fit, std::optional<Crop> crop = std::nullopt) {
  layer.box = box;
  layer.fit = fit;
  layer.crop = crop;
  return layer;
}

// Calls cropMode directly, past the operation and its whole-number size. The layer and stack are
// fixed, so the state passed in must hold a croppable "P" in scene A, or an earlier check would
// answer instead of the size check.
std::optional<Refusal> refusalOfCropping(const SceneState& state, const PixelSize& source) {
  Change change(state);
  try {
    cropMode(change, LayerID("P"), sceneA, source);
  } catch (Refusal refusal) {
    return refusal;
  }
  return std::nullopt;
}

TEST(CropMode, RefusesInTheOrderOfItsChecks) {
  const SceneState state =
      editor({picture("P", "camera"), graphic("T", GraphicKind::lowerThird),
              group("G", {picture("inside", "camera")})},
             {words("W"), slideshow("S"), locked(slideshow("LS")), image("I")});
  // The editor fixture puts the Holding slide layer last, so back() is "A-hold". Locking it lets
  // one row show that the fixed Holding slide layer is reported ahead of its lock.
  SceneState lockedHolding = state;
  lockedHolding.setup.scenes.edit([](std::vector<Scene>& scenes) {
    scenes[0].layers.edit([](std::vector<Layer>& layers) { layers.back().locked = true; });
  });
  constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    SceneState state;
    SceneOperation operation;
    Refusal refusal;
  };
  // Several rows break more than one rule, and the expected refusal tells which check comes first.
  // "gone" with width 0 gives notFound, so the lookup precedes the size check; "LS" is both locked
  // and a slideshow and gives locked, so the lock precedes the kind. Reordering the checks in
  // cropMode fails these rows.
  const std::vector<Case> cases{
      {state, enter("gone", sceneA, 0, 1080), Refusal::notFound},
      {state, enter("inside"), Refusal::notFound},
      {state, enter("P", StackID::scene(StreamBase::SceneID("gone"))), Refusal::notFound},
      {lockedHolding, enter("A-hold", sceneA, 0, 0), Refusal::holdingSlideIsFixed},
      {state, enter("LS", holdingSlide), Refusal::locked},
      {state, enter("S", holdingSlide), Refusal::notAvailable},
      {state, enter("W", holdingSlide), Refusal::notAPicture},
      {state, enter("T"), Refusal::notAPicture},
      {state, enter("G"), Refusal::notAPicture},
      {state, enter("P", sceneA, 0, 1080), Refusal::invalidValue},
      {state, enter("P", sceneA, 1920, -1), Refusal::invalidValue},
      {state, leave(), Refusal::nothingChanged},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(refusal(c.state, c.operation), c.refusal) << StreamBase::encodeJsonText(c.operation);
  }
  // The size check also stops what the operation's whole numbers cannot carry.
  for (const PixelSize size :
       {PixelSize{std::numeric_limits<double>::infinity(), 1}, PixelSize{1920, nan}}) {
    EXPECT_EQ(refusalOfCropping(state, size), Refusal::invalidValue) << size.width;
  }
}

TEST(CropMode, EnteringSelectsTheLayerAloneAndLeavingKeepsTheSelection) {
  SceneState state = editor({picture("P", "camera"), picture("Q", "slides")}, {image("I")});
  // "Q" is selected first so that entering on "P" has a selection to replace. Without it the test
  // could not tell replacing from adding.
  state.selections.insert_or_assign(sceneA, Selection({LayerID("Q")}));

  const auto entered = done(state, enter("P"));
  EXPECT_EQ(entered.state.cropping, (CropMode{LayerID("P"), sceneA, hdSource}));
  // The whole event list is compared, so a scene change or undo event sent on entering would fail
  // here. Crop mode by itself alters no layer and leaves no undo step.
  EXPECT_EQ(entered.events, (std::vector<SceneEvent>{{SceneEvent::SelectionChanged{
                                sceneA, {LayerID("P")}, LayerID("P")}}}));
  EXPECT_FALSE(entered.state.canUndo(sceneA));

  // Entering again with the same layer, stack and size is refused, but a different size is a
  // change. That second entry sends no event because "P" is already the only selected layer.
  EXPECT_EQ(refusal(entered.state, enter("P")), Refusal::nothingChanged);
  const auto resized = done(entered.state, enter("P", sceneA, 1280, 720));
  EXPECT_EQ(resized.state.cropping->source, (PixelSize{1280, 720}));
  EXPECT_TRUE(resized.events.empty());

  // Another layer of any stack takes crop mode over.
  const auto other = done(entered.state, enter("I", holdingSlide, 800, 600));
  EXPECT_EQ(other.state.cropping, (CropMode{LayerID("I"), holdingSlide, PixelSize{800, 600}}));
  // Taking crop mode to the Holding slide leaves the selection of scene A alone, since selections
  // are kept per stack.
  EXPECT_EQ(other.state.selection(sceneA), Selection({LayerID("P")}));

  // Leaving looks neither at the stack nor at the size, and keeps the selection.
  const auto left = done(entered.state, leave(holdingSlide));
  EXPECT_FALSE(left.state.cropping);
  EXPECT_TRUE(left.events.empty());
  EXPECT_EQ(left.state.selection(sceneA), Selection({LayerID("P")}));
}

struct DragCase {
  Handle handle;
  Delta delta;
  PixelRect seen;
  Crop crop;
};

// Every case starts from the same drag, so a delta is the whole movement since the drag began and
// cases do not add up. Visible rectangles are compared exactly because they are expected on whole
// pixels, while crops come from divisions and need a tolerance.
void expectDrags(const CropDrag& drag, const std::vector<DragCase>& cases) {
  for (const DragCase& c : cases) {
    const CroppedPlace place = dragged(drag, c.handle, c.delta, hd);
    EXPECT_EQ(place.seen, c.seen) << rawValue(c.handle) << " by " << c.delta.dx << ", "
                                  << c.delta.dy;
    EXPECT_NEAR(place.crop.left, c.crop.left, 1e-12);
    EXPECT_NEAR(place.crop.top, c.crop.top, 1e-12);
    EXPECT_NEAR(place.crop.right, c.crop.right, 1e-12);
    EXPECT_NEAR(place.crop.bottom, c.crop.bottom, 1e-12);
  }
}

TEST(CropDrag, AFilledQuarterCropsFromItsEdges) {
  const auto drag =
      cropDragOf(placed(picture("P", "camera"), Box(0, 0, 0.5, 0.5), Fit::fill), hdSource, hd);
  ASSERT_TRUE(drag);
  EXPECT_EQ(drag->visible, (PixelRect{0, 0, 960, 540}));
  EXPECT_EQ(drag->insets, Crop(0, 0, 0, 0));
  // The scale is the size in canvas pixels that the whole uncropped source would have. It converts
  // movement to crop: 96 pixels of 960 is 0.1.
  EXPECT_EQ(drag->scale, (CropDrag::Scale{960, 540}));
  // Moving left by 600 would cut 600 / 960 = 0.625, but one side stops at 0.45, so the edge ends
  // at 0.45 * 960 = 432 and 528 pixels stay visible.
  expectDrags(*drag, {
                         {Handle::left, {96, 0}, {96, 0, 864, 540}, Crop(0.1, 0, 0, 0)},
                         {Handle::left, {600, 0}, {432, 0, 528, 540}, Crop(0.45, 0, 0, 0)},
                         {Handle::left, {-50, 0}, {0, 0, 960, 540}, Crop(0, 0, 0, 0)},
                         // A corner moves its two edges at once; vertical movement of a side
                         // handle does nothing.
                         {Handle::topLeft, {96, 54}, {96, 54, 864, 486}, Crop(0.1, 0.1, 0, 0)},
                         {Handle::left, {96, 300}, {96, 0, 864, 540}, Crop(0.1, 0, 0, 0)},
                         // Outwards the right edge stops where the whole source shows.
                         {Handle::right, {-192, 0}, {0, 0, 768, 540}, Crop(0, 0, 0.2, 0)},
                         {Handle::right, {400, 0}, {0, 0, 960, 540}, Crop(0, 0, 0, 0)},
                     });
}

TEST(CropDrag, UncroppingAFittedPictureShowsTheWholeSourceWidth) {
  const Layer layer =
      placed(picture("P", "camera"), Box(0.25, 0, 0.5, 1), Fit::fit, Crop(0.2, 0, 0, 0));
  const auto drag = cropDragOf(layer, hdSource, hd);
  ASSERT_TRUE(drag);
  // The crop leaves 1536 x 1080 of the source. Fitted into the 960 x 1080 box it shrinks by 960 /
  // 1536 = 0.625 to 960 x 675, centred with (1080 - 675) / 2 = 202.5 above it.
  EXPECT_EQ(drag->visible, (PixelRect{480, 202.5, 960, 675}));
  EXPECT_EQ(drag->insets, Crop(0.2, 0, 0, 0));
  // The same factor applied to the uncropped width gives 1920 * 0.625 = 1200. Undoing the left cut
  // of 0.2 therefore moves the edge at most 240 pixels, from 480 to 240, however far the handle is
  // pulled.
  EXPECT_DOUBLE_EQ(drag->scale.x, 1200);
  EXPECT_DOUBLE_EQ(drag->scale.y, 675);
  // The top and bottom edges 202.5 and 877.5 round away from zero.
  expectDrags(*drag, {{Handle::left, {-500, 0}, {240, 203, 1200, 675}, Crop(0, 0, 0, 0)}});
}

TEST(CropDrag, TurnsTheOverflowOfAFilledPictureIntoCropWithoutMovingIt) {
  // A 4:3 source filling a 16:9 box: an eighth of its height hides above and below the box.
  const auto drag = cropDragOf(placed(picture("P", "camera"), Box(0, 0, 0.5, 0.5), Fit::fill),
                               PixelSize{1440, 1080}, hd);
  ASSERT_TRUE(drag);
  EXPECT_EQ(drag->visible, (PixelRect{0, 0, 960, 540}));
  // Filling 960 x 540 from 1440 x 1080 draws the source at 960 x 720. The 180 surplus pixels split
  // into 90 above and 90 below, and 90 / 720 = 0.125. The hidden part thus counts as crop although
  // the layer itself has none.
  EXPECT_EQ(drag->insets, Crop(0, 0.125, 0, 0.125));
  EXPECT_EQ(drag->scale, (CropDrag::Scale{960, 720}));
  // The drag of zero must give back the same rectangle, or the picture would jump when a handle is
  // first grabbed. Moving the bottom by 36 uncovers 36 / 720 = 0.05, which takes its crop from
  // 0.125 to 0.075.
  expectDrags(*drag, {{Handle::top, {0, 0}, {0, 0, 960, 540}, Crop(0, 0.125, 0, 0.125)},
                      // Uncropping stops at the canvas edge before the whole source shows.
                      {Handle::top, {0, -200}, {0, 0, 960, 540}, Crop(0, 0.125, 0, 0.125)},
                      {Handle::bottom, {0, 36}, {0, 0, 960, 576}, Crop(0, 0.125, 0, 0.075)}});
}

TEST(CropDrag, KeepsEachPairWithinNinetyPercentAndNeverPushesAnEdgeBack) {
  // The right side already cuts more than the largest cut a drag may make.
  const Layer layer =
      placed(picture("P", "camera"), Box(0.25, 0.25, 0.5, 0.5), Fit::stretch, Crop(0.1, 0, 0.6, 0));
  const auto drag = cropDragOf(layer, hdSource, hd);
  ASSERT_TRUE(drag);
  EXPECT_EQ(drag->insets, Crop(0.1, 0, 0.6, 0));
  // Only 1 - 0.1 - 0.6 = 0.3 of the width shows in 960 pixels, so the whole source would be 3200
  // wide. The left edge can then move (0.3 - 0.1) * 3200 = 640 pixels, from 480 to 1120.
  EXPECT_DOUBLE_EQ(drag->scale.x, 3200);
  expectDrags(*drag, {
                         // Left may go only as far as 0.9 minus the right side.
                         {Handle::left, {960, 0}, {1120, 270, 320, 540}, Crop(0.3, 0, 0.6, 0)},
                         // Right cannot cut further, only uncrop.
                         {Handle::right, {-100, 0}, {480, 270, 960, 540}, Crop(0.1, 0, 0.6, 0)},
                         {Handle::right, {320, 0}, {480, 270, 1280, 540}, Crop(0.1, 0, 0.5, 0)},
                     });
}

TEST(CropDrag, IsAbsentWhenNoPartOfThePictureIsSeen) {
  // A box of zero width and a source of zero width both leave nothing to drag and would make a
  // scale meaningless. The result is then absent, so callers must test it before using it.
  EXPECT_FALSE(
      cropDragOf(placed(picture("P", "camera"), Box(0.5, 0.5, 0, 0.25), Fit::fit), hdSource, hd));
  EXPECT_FALSE(
      cropDragOf(placed(picture("P", "camera"), Box::full, Fit::fit), PixelSize{0, 1080}, hd));
}

}  // namespace
