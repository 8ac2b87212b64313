/*
 * Checks the edits of the Holding slide: adding content, replacing a layer's content and resetting
 * the slide. Each test builds a state with the editor fixture, performs operations through done or
 * refusal, and looks at the layers, selection, events and undo of the result. Performing an
 * operation returns a new state, so a test can chain results or start again from an earlier one.
 * Layer lists run from front to back.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "SceneCore/EditorFixtures.h"
#include "SceneCore/GeometryPrinting.h"

namespace {

using namespace SceneCore;
using namespace ShowBuilders;
using namespace EditorFixtures;
using StreamBase::Fit;
using StreamBase::LayerID;
using StreamBase::PixelRect;
using StreamBase::SourceID;
using Op = SceneOperation;

const StreamBase::CanvasSize hd(1920, 1080);

LayerContent imageOf(std::int64_t width, std::int64_t height) {
  return LayerContent::image({Platform::Url("file:///slides/notice.png"), width, height});
}

LayerContent wordsOf(double size, double red = 1) {
  return LayerContent::words({"Welcome", red, 1, 1, size});
}

// Passing zero pictures gives an empty file list, which is one of the ways a slideshow breaks its
// rules; zero seconds is another.
LayerContent slidesOf(std::int64_t seconds, std::size_t pictures = 2) {
  std::vector<Platform::Url> files(pictures, Platform::Url("file:///slides/a.png"));
  return LayerContent::slideshow({files, seconds, true});
}

SceneOperation add(LayerContent content, const std::string& id) {
  return {Op::AddToHoldingSlideCase{std::move(content), LayerID(id)}};
}

// Gives the identities in stacking order with the front layer first, so a comparison checks order
// as well as presence.
std::vector<std::string> holdingIDs(const SceneState& state) {
  std::vector<std::string> ids;
  for (const Layer& layer : state.setup.holdingSlide.layers) ids.push_back(layer.id.rawValue);
  return ids;
}

TEST(HoldingSlideEdits, RefuseInTheOrderOfTheirChecks) {
  const SceneState state = editor({}, {words("W"), locked(image("LI")), image("I1")});
  // The slideshow counts as one picture next to the three images, whatever the number of files in
  // it, which brings this slide to the limit of four.
  const SceneState fourShown = editor({}, {image("I1"), image("I2"), image("I3"), slideshow("S")});
  const SceneState onlyKept = editor({}, {words("W"), locked(slideshow("LS"))});
  const SceneState empty = editor({});
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  // The state is held by reference, so the states above must outlive the table. They are locals of
  // the same test, which ensures that.
  struct Case {
    const SceneState& state;
    SceneOperation operation;
    Refusal refusal;
  };
  // Rows that break several rules fix the order. On the full slide, an image of width 0 named "I1"
  // is invalid, over the limit and a duplicate, and gives invalidValue; with a proper size it
  // gives tooManyPictures; words named "I1" skip the limit and give idInUse. "A-hold" is refused
  // although it stands in scene A, so an identity must be unused across stacks. Replacing content
  // also requires the same kind, which is why an image cannot go into "W".
  const std::vector<Case> cases{
      // addToHoldingSlide: content that may not stand there or breaks its rules, then the
      // four-picture limit for pictures only, then the identity.
      {state, add(LayerContent::picture(SourceID("camera")), "new"), Refusal::invalidValue},
      {state, add(LayerContent::graphic(GraphicKind::lowerThird), "new"), Refusal::invalidValue},
      {state, add(LayerContent::group({}), "new"), Refusal::invalidValue},
      {state, add(LayerContent::holdingSlide(), "new"), Refusal::invalidValue},
      {state, add(wordsOf(0), "new"), Refusal::invalidValue},
      {state, add(wordsOf(std::numeric_limits<double>::infinity()), "new"), Refusal::invalidValue},
      {state, add(wordsOf(96, 1.5), "new"), Refusal::invalidValue},
      {state, add(wordsOf(96, nan), "new"), Refusal::invalidValue},
      {state, add(imageOf(0, 600), "new"), Refusal::invalidValue},
      {state, add(slidesOf(8, 0), "new"), Refusal::invalidValue},
      {state, add(slidesOf(0), "new"), Refusal::invalidValue},
      {fourShown, add(imageOf(0, 600), "I1"), Refusal::invalidValue},
      {fourShown, add(imageOf(1200, 600), "I1"), Refusal::tooManyPictures},
      {fourShown, add(slidesOf(8), "new"), Refusal::tooManyPictures},
      {fourShown, add(wordsOf(96), "I1"), Refusal::idInUse},
      {state, add(imageOf(1200, 600), "A-hold"), Refusal::idInUse},
      // setHoldingContent: the content, the layer, a lock, the kind.
      {state, {Op::SetHoldingContentCase{imageOf(0, 1), LayerID("gone")}}, Refusal::invalidValue},
      {state, {Op::SetHoldingContentCase{imageOf(800, 600), LayerID("gone")}}, Refusal::notFound},
      {state, {Op::SetHoldingContentCase{wordsOf(96), LayerID("A-hold")}}, Refusal::notFound},
      {state, {Op::SetHoldingContentCase{imageOf(800, 600), LayerID("LI")}}, Refusal::locked},
      {state, {Op::SetHoldingContentCase{imageOf(800, 600), LayerID("W")}}, Refusal::invalidValue},
      // resetHoldingSlide: nothing to take away.
      {onlyKept, {Op::ResetHoldingSlideCase{}}, Refusal::nothingChanged},
      {empty, {Op::ResetHoldingSlideCase{}}, Refusal::nothingChanged},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(refusal(c.state, c.operation), c.refusal) << StreamBase::encodeJsonText(c.operation);
  }
  // Words still go into a Holding slide showing four pictures, and empty words are words.
  EXPECT_EQ(holdingIDs(done(fourShown, add(LayerContent::words({"", 0, 0, 0, 12}), "W")).state),
            (std::vector<std::string>{"W", "I1", "I2", "I3", "S"}));
}

TEST(HoldingSlideEdits, ImagesFillTheCanvasFirstAndThenGoInAThirdAtTheBottomRight) {
  const auto first = done(editor({}, {words("W")}), add(imageOf(1200, 600), "I1"));
  const Layer filling = layerOf(first.state, "I1", holdingSlide);
  // Words do not count as another picture, so this image still gets the whole canvas. Fit::fit
  // keeps all of the 2:1 image in view.
  EXPECT_EQ(filling, Layer(LayerID("I1"), imageOf(1200, 600), std::nullopt, Box::full, Fit::fit,
                           std::nullopt, true, false, false));
  EXPECT_EQ(first.state.selection(holdingSlide), Selection({LayerID("I1")}));
  // The order of the events is compared too: undo availability, then the changed slide, then the
  // selection of the new layer.
  const std::vector<SceneEvent> events{
      {SceneEvent::UndoAvailability{holdingSlide, true, false}},
      {SceneEvent::HoldingSlideChanged{{LayerID("I1")}, false}},
      {SceneEvent::SelectionChanged{holdingSlide, {LayerID("I1")}, LayerID("I1")}},
  };
  EXPECT_EQ(first.events, events);

  // 1200 x 600 beside another picture: 640 x 320, its right and bottom edges 48 pixels in.
  const SceneState second = done(first.state, add(imageOf(1200, 600), "I2")).state;
  // The width is a third of 1920, and 640 * 600 / 1200 gives the height 320. The left edge is 1920
  // - 48 - 640 = 1232 and the top edge 1080 - 48 - 320 = 712.
  EXPECT_EQ(layerOf(second, "I2", holdingSlide).box.pixels(hd), (PixelRect{1232, 712, 640, 320}));
  EXPECT_EQ(holdingIDs(second), (std::vector<std::string>{"I2", "I1", "W"}));
}

TEST(HoldingSlideEdits, AVeryTallImageStaysInsideTheCanvas) {
  // As high as the canvas: the bottom-right spot would put its top edge above the canvas.
  const SceneState state = editor({}, {image("I1")});
  const SceneState added = done(state, add(imageOf(600, 2400), "tall")).state;
  const Layer tall = layerOf(added, "tall", holdingSlide);
  // At 640 wide the image would be 640 * 2400 / 600 = 2560 high, which is cut to the canvas height
  // of 1080. The margin would then put the top at 1080 - 48 - 1080 = -48, so it is held at 0 and
  // the bottom margin is given up.
  EXPECT_EQ(tall.box.pixels(hd), (PixelRect{1232, 0, 640, 1080}));
  EXPECT_TRUE(tall.box.isInsideAndAboveTheFloor());
  // The message dereferences an optional, which works because the streamed part is evaluated only
  // when the check fails, and then there is a broken rule to print.
  EXPECT_FALSE(added.setup.brokenInvariant()) << *added.setup.brokenInvariant();
}

TEST(HoldingSlideEdits, ASlideshowGoesBehindEverythingAndFillsTheCanvas) {
  const SceneState state = editor({}, {words("W"), image("I")});
  const SceneState added = done(state, add(slidesOf(8), "S")).state;
  // A slideshow covers the canvas, so in front it would hide the words and the image. Words added
  // later still go to the very front.
  EXPECT_EQ(holdingIDs(added), (std::vector<std::string>{"W", "I", "S"}));
  const Layer slides = layerOf(added, "S", holdingSlide);
  EXPECT_EQ(slides.box, Box::full) << "a slideshow always fills the canvas";
  EXPECT_EQ(slides.fit, Fit::fill);
  EXPECT_EQ(holdingIDs(done(added, add(wordsOf(72), "W2")).state),
            (std::vector<std::string>{"W2", "W", "I", "S"}));
}

TEST(HoldingSlideEdits, NewContentKeepsEveryOtherFieldOfTheLayer) {
  // The box differs from the full canvas and a name is set, so a replacement that placed the layer
  // afresh or rebuilt it from its content would show up in the comparison.
  Layer shown = withBox(image("I"), Box(0.5, 0.5, 0.25, 0.25));
  shown.name = "Notice";
  const SceneState state = editor({}, {shown});
  const auto result = done(state, {Op::SetHoldingContentCase{imageOf(800, 600), LayerID("I")}});
  Layer expected = shown;
  expected.content = imageOf(800, 600);
  EXPECT_EQ(layerOf(result.state, "I", holdingSlide), expected);
  // Unlike adding, replacing content does not select the layer.
  EXPECT_EQ(result.state.selection(holdingSlide), Selection());
  EXPECT_TRUE(result.state.canUndo(holdingSlide));
}

TEST(HoldingSlideEdits, ResetTakesAwayTheUnlockedPicturesAsOneUndoStep) {
  SceneState state = editor({}, {words("W"), image("I"), locked(image("LI")), slideshow("S")});
  // The selection mixes layers that reset removes with one that it keeps. Afterwards only "W" may
  // remain, since a selection must not name layers that are gone.
  state.selections.insert_or_assign(holdingSlide,
                                    Selection({LayerID("S"), LayerID("W"), LayerID("I")}));
  const auto reset = done(state, {Op::ResetHoldingSlideCase{}});
  EXPECT_EQ(holdingIDs(reset.state), (std::vector<std::string>{"W", "LI"}));
  EXPECT_EQ(reset.state.selection(holdingSlide), Selection({LayerID("W")}));
  // A single undo must bring back both removed layers and the earlier selection. A reset that
  // recorded one step per layer would restore only part of the setup here.
  const auto undone = done(reset.state, {Op::UndoCase{holdingSlide}});
  EXPECT_EQ(undone.state.setup, state.setup);
  EXPECT_EQ(undone.state.selection(holdingSlide), state.selection(holdingSlide));
}

}  // namespace
