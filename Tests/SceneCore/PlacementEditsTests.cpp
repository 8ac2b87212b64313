#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "SceneCore/EditorFixtures.h"
#include "SceneCore/GeometryPrinting.h"
#include "SceneCore/Scene/Editing/PlacementEdits.h"

namespace {

using namespace SceneCore;
using namespace ShowBuilders;
using namespace EditorFixtures;
using StreamBase::LayerID;
using StreamBase::PixelRect;
using Op = SceneOperation;

const StreamBase::CanvasSize hd(1920, 1080);
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

PixelRect pixelsOf(const SceneState& state, const std::string& id, const StackID& stack = sceneA) {
  return layerOf(state, id, stack).box.pixels(state.canvas);
}

Layer pictureAt(const std::string& id, const PixelRect& rect) {
  return withBox(picture(id, "camera"), Box(rect, hd));
}

TEST(Spot, PlacesABoxAtEachNamedSpot) {
  const PixelRect box{100, 100, 640, 360};
  const std::vector<std::pair<Spot, PixelRect>> spots{
      {Spot::topLeft, {48, 48, 640, 360}},
      {Spot::top, {640, 48, 640, 360}},
      {Spot::topRight, {1232, 48, 640, 360}},
      {Spot::left, {48, 360, 640, 360}},
      {Spot::centre, {640, 360, 640, 360}},
      {Spot::right, {1232, 360, 640, 360}},
      {Spot::bottomLeft, {48, 672, 640, 360}},
      {Spot::bottom, {640, 672, 640, 360}},
      {Spot::bottomRight, {1232, 672, 640, 360}},
      {Spot::centreHorizontally, {640, 100, 640, 360}},
      {Spot::centreVertically, {100, 360, 640, 360}},
      {Spot::fullScreen, {0, 0, 1920, 1080}},
      {Spot::aThirdWide, {100, 100, 640, 360}},
  };
  for (const auto& [at, expected] : spots) {
    EXPECT_EQ(spot(at, box, hd), expected) << rawValue(at);
  }
  // A third of the canvas about the old centre, pushed back past the right and top edges.
  EXPECT_EQ(spot(Spot::aThirdWide, {1800, 0, 100, 100}, hd), (PixelRect{1280, 0, 640, 360}));
}

TEST(Spot, NeverPutsABoxOffTheCanvas) {
  struct Case {
    PixelRect box;
    Spot at;
    PixelRect expected;
  };
  const std::vector<Case> cases{
      {{0, 0, 1920, 1080}, Spot::right, {0, 0, 1920, 1080}},
      {{0, 0, 1920, 1080}, Spot::bottomRight, {0, 0, 1920, 1080}},
      {{0, 0, 1900, 1060}, Spot::bottomRight, {0, 0, 1900, 1060}},
      {{0, 0, 1900, 1060}, Spot::topLeft, {20, 20, 1900, 1060}},
      {{0, 0, 640, 1200}, Spot::bottom, {640, 0, 640, 1080}},
      {{0, -50, 640, 360}, Spot::centreHorizontally, {640, 0, 640, 360}},
  };
  for (const auto& [box, at, expected] : cases) {
    EXPECT_EQ(spot(at, box, hd), expected) << rawValue(at);
  }
}

TEST(Spot, NamesTheGridSpotARectangleOccupies) {
  const std::vector<std::pair<PixelRect, std::optional<Spot>>> cases{
      {{48, 48, 640, 360}, Spot::topLeft},  {{48.4, 48, 640, 360}, Spot::topLeft},
      {{48.5, 48, 640, 360}, std::nullopt}, {{0, 0, 1920, 1080}, std::nullopt},
      {{640, 360, 640, 360}, Spot::centre}, {{1232, 672, 640, 360}, Spot::bottomRight},
      {{100, 360, 640, 360}, std::nullopt},
  };
  for (const auto& [rect, expected] : cases) {
    EXPECT_EQ(spotOf(rect, hd), expected) << testing::PrintToString(rect);
  }
}

TEST(PlacementEdits, PlacingIsOneUndoStepThatNamesTheLayer) {
  const SceneState state = editor({pictureAt("P", {100, 100, 640, 360}), picture("Q", "slides")});
  const auto result = done(state, {Op::PlaceCase{Spot::bottomRight, LayerID("P"), sceneA}});
  EXPECT_EQ(pixelsOf(result.state, "P"), (PixelRect{1232, 672, 640, 360}));
  const std::vector<SceneEvent> events{
      {SceneEvent::UndoAvailability{sceneA, true, false}},
      {SceneEvent::SceneChanged{StreamBase::SceneID("A"), {LayerID("P")}, false}},
  };
  EXPECT_EQ(result.events, events);
  EXPECT_EQ(result.state.selection(sceneA), Selection());
}

// A full-screen picture at a right-column or bottom-row spot would start a margin before the
// canvas; the saved show must still keep its rules.
TEST(PlacementEdits, AFullScreenPictureAtTheRightOrBottomStaysOnTheCanvas) {
  for (const Spot at : {Spot::right, Spot::bottomRight, Spot::bottom, Spot::topRight}) {
    SceneState state = editor({picture("P", "camera"), picture("Q", "slides")});
    state.setup.scenes.edit([](std::vector<Scene>& scenes) {
      scenes[0].layers.edit([](std::vector<Layer>& layers) { layers[1].box = Box(0, 0, 0.5, 1); });
    });
    const auto result = state.perform({Op::PlaceCase{at, LayerID("Q"), sceneA}});
    ASSERT_TRUE(result.ifDone()) << rawValue(at);
    const SceneState& placed = result.ifDone()->state;
    EXPECT_TRUE(layerOf(placed, "Q").box.isInsideAndAboveTheFloor()) << rawValue(at);
    EXPECT_EQ(placed.setup.brokenInvariant(), std::nullopt) << rawValue(at);
    // The whole-canvas picture is already where the spot puts it.
    EXPECT_EQ(refusal(state, {Op::PlaceCase{at, LayerID("P"), sceneA}}), Refusal::nothingChanged)
        << rawValue(at);
  }
}

TEST(PlacementEdits, RefuseInTheOrderOfTheirChecks) {
  const Layer groupOfOne = group("G", {picture("inside", "camera")});
  const SceneState state = editor({groupOfOne, locked(picture("L", "camera")),
                                   graphic("T", GraphicKind::lowerThird), picture("P", "camera")},
                                  {image("I")});
  const LayerID inside("inside");
  const LayerID lockedLayer("L");
  const LayerID third("T");
  const LayerID hold("A-hold");
  const LayerID p("P");
  struct Case {
    SceneOperation operation;
    Refusal refusal;
  };
  const std::vector<Case> cases{
      {{Op::PlaceCase{Spot::topLeft, inside, sceneA}}, Refusal::notFound},
      {{Op::PlaceCase{Spot::topLeft, p, StackID::scene(StreamBase::SceneID("gone"))}},
       Refusal::notFound},
      {{Op::PlaceCase{Spot::topLeft, hold, sceneA}}, Refusal::holdingSlideIsFixed},
      {{Op::PlaceCase{Spot::topLeft, lockedLayer, sceneA}}, Refusal::locked},
      {{Op::ResetCase{hold, sceneA}}, Refusal::holdingSlideIsFixed},
      {{Op::ResetCase{lockedLayer, sceneA}}, Refusal::locked},
      {{Op::CropCase{nan, 0, 0, 0, lockedLayer, sceneA}}, Refusal::locked},
      {{Op::CropCase{nan, 0, 0, 0, third, sceneA}}, Refusal::notAPicture},
      {{Op::CropCase{nan, 0, 0, 0, p, sceneA}}, Refusal::invalidValue},
      {{Op::CropCase{0, std::numeric_limits<double>::infinity(), 0, 0, p, sceneA}},
       Refusal::invalidValue},
      {{Op::ShowPartCase{std::nullopt, third, sceneA}}, Refusal::notAPicture},
      {{Op::FitCase{StreamBase::Fit::fill, third, sceneA}}, Refusal::notAPicture},
      {{Op::FitCase{StreamBase::Fit::actualSize, p, sceneA}}, Refusal::notAvailable},
      {{Op::SeeThroughBlackCase{true, LayerID("I"), holdingSlide}}, Refusal::notAPicture},
      {{Op::SeeThroughBlackCase{false, p, sceneA}}, Refusal::nothingChanged},
      {{Op::LayoutCase{Layout::fullScreen, StackID::scene(StreamBase::SceneID("gone"))}},
       Refusal::notFound},
  };
  for (const auto& [operation, expected] : cases) {
    EXPECT_EQ(refusal(state, operation), expected) << StreamBase::encodeJsonText(operation);
  }
}

TEST(PlacementEdits, CropInPercentAndShowPartStoreOnlyRealCuts) {
  const SceneState state = editor({picture("P", "camera")}, {image("I"), slideshow("S")});
  const LayerID p("P");
  struct Case {
    SceneOperation operation;
    std::string layer;
    StackID stack;
    std::optional<StreamBase::Crop> crop;
  };
  const std::vector<Case> cases{
      {{Op::CropCase{-5, 10, 50, 0, p, sceneA}}, "P", sceneA, StreamBase::Crop(0, 0.1, 0.45, 0)},
      {{Op::CropCase{45, 45, 45, 45, p, sceneA}},
       "P",
       sceneA,
       StreamBase::Crop(0.45, 0.45, 0.45, 0.45)},
      {{Op::ShowPartCase{StreamBase::Crop(0.2, 0, 0, 0.3), LayerID("I"), holdingSlide}},
       "I",
       holdingSlide,
       StreamBase::Crop(0.2, 0, 0, 0.3)},
      {{Op::ShowPartCase{StreamBase::Crop(0, 0.1, 0, 0), LayerID("S"), holdingSlide}},
       "S",
       holdingSlide,
       StreamBase::Crop(0, 0.1, 0, 0)},
  };
  for (const auto& [operation, id, stack, crop] : cases) {
    EXPECT_EQ(layerOf(done(state, operation).state, id, stack).crop, crop)
        << StreamBase::encodeJsonText(operation);
  }

  const SceneState cropped = done(state, {Op::CropCase{10, 10, 10, 10, p, sceneA}}).state;
  EXPECT_EQ(layerOf(done(cropped, {Op::CropCase{0, 0, 0, -1, p, sceneA}}).state, "P").crop,
            std::nullopt);
  EXPECT_EQ(
      layerOf(done(cropped, {Op::ShowPartCase{StreamBase::Crop(0, 0, 0, 0), p, sceneA}}).state, "P")
          .crop,
      std::nullopt);
  // No crop is stored one way only, so cutting nothing from an uncut layer changes nothing.
  EXPECT_EQ(refusal(state, {Op::ShowPartCase{StreamBase::Crop(0, 0, 0, 0), p, sceneA}}),
            Refusal::nothingChanged);
}

TEST(PlacementEdits, FitAndSeeThroughBlackSetTheirFlags) {
  const SceneState state = editor({picture("P", "camera")});
  const LayerID p("P");
  const SceneState filled = done(state, {Op::FitCase{StreamBase::Fit::stretch, p, sceneA}}).state;
  EXPECT_EQ(layerOf(filled, "P").fit, StreamBase::Fit::stretch);
  const SceneState black = done(state, {Op::SeeThroughBlackCase{true, p, sceneA}}).state;
  EXPECT_EQ(layerOf(black, "P").seeThroughBlack, true);
  // Off is stored as absent, never as false.
  const SceneState off = done(black, {Op::SeeThroughBlackCase{false, p, sceneA}}).state;
  EXPECT_EQ(layerOf(off, "P").seeThroughBlack, std::nullopt);
}

TEST(PlacementEdits, ResetPutsEachKindOfLayerInItsDefaultPlace) {
  Layer cut = pictureAt("P", {100, 100, 640, 360});
  cut.crop = StreamBase::Crop(0.1, 0, 0, 0);
  const Layer somewhere = withBox(graphic("T", GraphicKind::lowerThird), Box(0.5, 0.5, 0.1, 0.1));
  const Layer countdown = withBox(graphic("C", GraphicKind::countdown), Box(0, 0, 0.1, 0.1));
  const Layer words = withBox(group("G", {}), Box(0, 0, 0.1, 0.1));
  const SceneState state = editor({cut, somewhere, countdown, words});

  const std::vector<std::pair<std::string, PixelRect>> places{
      {"T", {96, 840, 960, 160}},
      {"C", {610, 390, 700, 300}},
      {"G", {0, 0, 1920, 1080}},
      {"P", {0, 0, 1920, 1080}},
  };
  for (const auto& [id, expected] : places) {
    EXPECT_EQ(pixelsOf(done(state, {Op::ResetCase{LayerID(id), sceneA}}).state, id), expected)
        << id;
  }
  const Layer reset = layerOf(done(state, {Op::ResetCase{LayerID("P"), sceneA}}).state, "P");
  EXPECT_EQ(reset.fit, StreamBase::Fit::fill);
  EXPECT_EQ(reset.crop, std::nullopt);

  // A countdown with a design fills the screen.
  SceneState designed = state;
  designed.setup.scenes.edit([](std::vector<Scene>& scenes) {
    scenes[0].graphics.countdown = Countdown{CountdownEnd::after(300), "flip", std::nullopt};
  });
  EXPECT_EQ(pixelsOf(done(designed, {Op::ResetCase{LayerID("C"), sceneA}}).state, "C"),
            (PixelRect{0, 0, 1920, 1080}));
}

TEST(PlacementEdits, LayoutsFillTheirSlotsFromThePictureFurthestBack) {
  const PixelRect start{10, 10, 100, 100};
  const Layer a = pictureAt("A1", start);
  const Layer b = pictureAt("B1", start);
  const Layer c = pictureAt("C1", start);
  struct Case {
    std::string what;
    std::vector<Layer> layers;
    Layout layout;
    std::vector<PixelRect> expected;  // of A1, B1 and C1
  };
  const std::vector<Case> cases{
      {"picture in picture",
       {a, b, c},
       Layout::pictureInPicture,
       {start, {1232, 672, 640, 360}, {0, 0, 1920, 1080}}},
      {"a locked picture keeps its box and its slot",
       {a, locked(b), c},
       Layout::pictureInPicture,
       {start, start, {0, 0, 1920, 1080}}},
      {"speaker with slides",
       {a, b, c},
       Layout::speakerWithSlides,
       {start, {1488, 729, 384, 216}, {48, 135, 1440, 810}}},
      {"side by side",
       {a, b, c},
       Layout::sideBySide,
       {start, {960, 270, 960, 540}, {0, 270, 960, 540}}},
      {"hidden pictures and other layers are passed over",
       {a, hidden(b), graphic("T", GraphicKind::lowerThird), c},
       Layout::sideBySide,
       {{960, 270, 960, 540}, start, {0, 270, 960, 540}}},
      {"full screen", {a, b, c}, Layout::fullScreen, {start, start, {0, 0, 1920, 1080}}},
  };
  for (const auto& [what, layers, layout, expected] : cases) {
    const SceneState arranged = done(editor(layers), {Op::LayoutCase{layout, sceneA}}).state;
    const std::vector<PixelRect> boxes{pixelsOf(arranged, "A1"), pixelsOf(arranged, "B1"),
                                       pixelsOf(arranged, "C1")};
    EXPECT_EQ(boxes, expected) << what;
  }
  EXPECT_EQ(refusal(editor({hidden(a), graphic("T", GraphicKind::lowerThird)}),
                    {Op::LayoutCase{Layout::fullScreen, sceneA}}),
            Refusal::nothingChanged);
}

}  // namespace
