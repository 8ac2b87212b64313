/*
 * Drives the canvas editor through presses, drags and releases and checks the state, events and
 * refusals that come back. The first tests ask directly which handle or layer lies under a point
 * and which cursor goes with it; the later ones send operations through perform. A step returns a
 * new state, and the next step must start from that one, because the gesture in progress is part
 * of the state. A press chooses between moving, resizing, cropping and a selection rectangle,
 * drags work from what the press stored, and the release ends the gesture and makes at most one
 * undo step.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "SceneCore/EditorFixtures.h"
#include "SceneCore/GeometryPrinting.h"
#include "SceneCore/Scene/Pointer/CanvasHits.h"
#include "SceneCore/Scene/Pointer/CanvasPointerEdits.h"

namespace {

using namespace SceneCore;
using namespace ShowBuilders;
using namespace EditorFixtures;
using StreamBase::LayerID;
using StreamBase::PixelRect;
using StreamBase::SceneID;
using Op = SceneOperation;

const StreamBase::CanvasSize hd(1920, 1080);
// Shows the canvas at one view point per pixel.
const ViewMapping screen{1920, 1080};
const Modifiers none;

// A box of exactly that pixel rectangle on the 1920 x 1080 canvas, also below the floor size.
Box pixelBox(double x, double y, double width, double height) {
  // The fractions are passed in directly because building a Box from a pixel rectangle rounds its
  // edges and raises small sizes to the floor. A layer 2 or 10 pixels wide would not survive that.
  return Box(x / 1920, y / 1080, width / 1920, height / 1080);
}

Layer at(Layer layer, double x, double y, double width, double height) {
  return withBox(std::move(layer), pixelBox(x, y, width, height));
}

SceneOperation pressAt(double x, double y, Modifiers modifiers = none,
                       const StackID& stack = sceneA) {
  return {Op::PressCase{{x, y}, modifiers, stack}};
}

SceneOperation dragTo(double x, double y, Modifiers modifiers = none) {
  return {Op::DragCase{{x, y}, modifiers}};
}

const SceneOperation releasing{Op::ReleaseCase{}};

// One pointer step, done, in the view given.
SceneOutcome::Done step(const SceneState& state, const SceneOperation& operation,
                        const ViewMapping& view = screen) {
  // A refusal is reported as a test failure that names the reason and the operation as JSON.
  const SceneOutcome outcome = state.perform(operation, view);
  if (const auto* result = outcome.ifDone()) return *result;
  ADD_FAILURE() << "refused " << rawValue(*outcome.refusal()) << ": "
                << StreamBase::encodeJsonText(operation);
  // Handing back the unchanged state without events lets a chain of steps run on after a refusal
  // instead of reading a result that is not there.
  return {state, {}};
}

// Gives an empty optional when the operation was done. The view is optional here, unlike in step,
// so that a test can leave it out altogether.
std::optional<Refusal> refusalIn(const SceneState& state, const SceneOperation& operation,
                                 const std::optional<ViewMapping>& view = screen) {
  return state.perform(operation, view).refusal();
}

// Works on its own copy of the state, so one starting state can serve several selections. An
// earlier selection on that stack is replaced, and the ids keep the order given.
SceneState withSelection(SceneState state, const std::vector<std::string>& ids,
                         const StackID& stack = sceneA) {
  std::vector<LayerID> selected;
  for (const auto& id : ids) selected.emplace_back(id);
  state.selections.insert_or_assign(stack, Selection(std::move(selected)));
  return state;
}

// Reads the box back in whole pixels, so comparisons do not depend on the last digits of the
// stored fractions.
PixelRect rectOf(const SceneState& state, const std::string& id) {
  return layerOf(state, id).box.pixels(hd);
}

// P is well away from every snapping line, so short moves do not snap.
Layer pictureP() { return at(picture("P", "camera"), 300, 200, 400, 300); }

// The frame is centred on the layer's middle at (105, 105), which puts its handles at 89, 105 and
// 121 on both axes. Handles of so small a layer would otherwise lie nearly on top of one another.
TEST(CanvasHits, TheNearestHandleWinsAndACornerBeatsASideAtEqualDistance) {
  // A 10-pixel layer spreads its handles on a 32-pixel frame from (89, 89).
  const SceneState state =
      withSelection(editor({at(picture("S", "camera"), 100, 100, 10, 10)}), {"S"});
  const Projection projection = screen.projection(hd);
  struct Case {
    CanvasPoint point;
    std::optional<Handle> handle;
  };
  // The reach is 8 pixels at this scale, and 8 itself still counts. The point (98, 89) is 9 from
  // the corner but 7 from the top handle, and (80, 89) is 9 from the nearest one, so it hits
  // nothing.
  const std::vector<Case> cases{
      {{97, 89}, Handle::topLeft},    // 8 from both topLeft and top
      {{113, 89}, Handle::topRight},  // 8 from both top and topRight
      {{98, 89}, Handle::top},        // 9 from topLeft: out of reach
      {{105, 89}, Handle::top},          {{121, 105}, Handle::right},
      {{121, 121}, Handle::bottomRight}, {{89, 113}, Handle::bottomLeft},
      {{81, 89}, Handle::topLeft},       {{80, 89}, std::nullopt},
      {{105, 105}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto hit = handleHit(state, c.point, sceneA, projection);
    EXPECT_EQ(hit ? std::optional<Handle>(hit->handle) : std::nullopt, c.handle)
        << c.point.x << ", " << c.point.y;
    if (hit) {
      EXPECT_EQ(hit->rect, (PixelRect{100, 100, 10, 10})) << "the layer, not the frame";
    }
  }
  // At half scale the reach doubles in canvas pixels.
  EXPECT_EQ(handleHit(state, {73, 89}, sceneA, Projection({960, 540}, hd))->handle,
            Handle::topLeft);
}

TEST(CanvasHits, OnlyTheOneSelectedUnlockedLayerOffersHandlesSeenOrNot) {
  // The three pictures share one rectangle, so the same corner point is used throughout and the
  // answer depends on the selection and the flags alone.
  const SceneState state = editor({hidden(at(picture("H", "one"), 300, 200, 400, 300)),
                                   locked(at(picture("L", "two"), 300, 200, 400, 300)),
                                   at(picture("Q", "three"), 300, 200, 400, 300)});
  const Projection projection = screen.projection(hd);
  const CanvasPoint corner{300, 200};
  // Being hidden does not take the handles away, whereas a lock does. No selection, or a selection
  // of two layers, offers none either.
  EXPECT_TRUE(handleHit(withSelection(state, {"H"}), corner, sceneA, projection));
  EXPECT_FALSE(handleHit(withSelection(state, {"L"}), corner, sceneA, projection));
  EXPECT_FALSE(handleHit(withSelection(state, {"A-hold"}), {0, 0}, sceneA, projection));
  EXPECT_FALSE(handleHit(withSelection(state, {"H", "Q"}), corner, sceneA, projection));
  EXPECT_FALSE(handleHit(state, corner, sceneA, projection));
}

TEST(CanvasHits, LayersAreHitFrontFirstOnTheirEdgesAndAtLeastTheBodyReach) {
  // Layers are listed from front to back. The hidden layer repeats P's rectangle and the locked
  // one covers the whole canvas, so either would show up in the results if it were not skipped.
  const SceneState state =
      editor({at(picture("thin", "one"), 200, 100, 2, 300), pictureP(), hidden(pictureP()),
              locked(at(picture("L", "two"), 0, 0, 1920, 1080))});
  const StreamBase::SharedList<Layer> layers = *state.setup.layers(sceneA);
  const Projection projection = screen.projection(hd);
  const auto hitAt = [&](double x, double y) { return layersHit({x, y}, layers, projection); };
  EXPECT_EQ(hitAt(700, 500), std::vector<LayerID>{LayerID("P")}) << "the corner counts";
  EXPECT_TRUE(hitAt(701, 500).empty()) << "hidden and locked layers are not hit";
  // The layer is 2 pixels wide around x = 201. Grown to 8 it reaches from 197 to 205, so 204 hits
  // and 205.5 misses.
  EXPECT_EQ(hitAt(204, 150), std::vector<LayerID>{LayerID("thin")}) << "grown to 8 points";
  EXPECT_TRUE(hitAt(205.5, 150).empty());
  EXPECT_EQ(layerHit({300, 300}, layers, projection), LayerID("P"));
}

TEST(CanvasHits, ThePointerNamesTheLayerUnderItAndItsCursor) {
  SceneState state =
      withSelection(editor({pictureP(), at(picture("Q", "two"), 1000, 600, 200, 200)}), {"P"});
  state.setup.scenes.edit([](std::vector<Scene>& scenes) {
    // The last layer in scene A is the holding one. Making it visible gives the pointer something
    // to find where no picture lies.
    scenes[0].layers.edit([](std::vector<Layer>& layers) { layers.back().visible = true; });
  });
  struct Case {
    ViewPoint point;
    Surface surface;
    PointerAnswer answer;
  };
  const LayerID p("P");
  const LayerID hold("A-hold");
  // P covers 300 to 700 across and 200 to 500 down, so the first four points are on its handles
  // and the fifth is on its body. The live monitor names the same layer but keeps the arrow, even
  // on a handle.
  const std::vector<Case> cases{
      {{300, 200}, Surface::editor, {p, Cursor::resizeDiagonalDown}},
      {{700, 200}, Surface::editor, {p, Cursor::resizeDiagonalUp}},
      {{500, 200}, Surface::editor, {p, Cursor::resizeUpDown}},
      {{700, 350}, Surface::editor, {p, Cursor::resizeLeftRight}},
      {{500, 350}, Surface::editor, {p, Cursor::openHand}},
      {{1100, 700}, Surface::editor, {LayerID("Q"), Cursor::openHand}},
      {{1500, 100}, Surface::editor, {hold, Cursor::arrow}},
      {{500, 350}, Surface::liveMonitor, {p, Cursor::arrow}},
      {{300, 200}, Surface::liveMonitor, {p, Cursor::arrow}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pointer(state, c.point, sceneA, screen, c.surface), c.answer)
        << c.point.x << ", " << c.point.y;
  }
  // A stack that does not exist is answered like an empty place, without an error.
  EXPECT_EQ(pointer(state, {500, 350}, StackID::scene(SceneID("gone")), screen, Surface::editor),
            (PointerAnswer{std::nullopt, Cursor::arrow}));
  // While a move is dragged, on any stack, the hand is closed.
  const SceneState moving = step(step(state, pressAt(500, 350)).state, dragTo(520, 350)).state;
  // P has moved 20 to the right and now covers 320 to 720, so (400, 300) still lies on it.
  EXPECT_EQ(pointer(moving, {400, 300}, sceneA, screen, Surface::editor),
            (PointerAnswer{p, Cursor::closedHand}));
  EXPECT_EQ(pointer(moving, {0, 0}, holdingSlide, screen, Surface::editor),
            (PointerAnswer{std::nullopt, Cursor::closedHand}));
}

// Two kinds of refusal are kept apart. Without a view, or without a gesture to continue, nothing
// has changed; a view size or point that is zero, infinite or not a number is an invalid value. An
// unknown stack is not found.
TEST(CanvasPointer, RefusesStepsItCannotTake) {
  const SceneState state = editor({pictureP()});
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(refusalIn(state, pressAt(500, 350), std::nullopt), Refusal::nothingChanged);
  EXPECT_EQ(refusalIn(state, pressAt(500, 350), ViewMapping{0, 1080}), Refusal::invalidValue);
  EXPECT_EQ(refusalIn(state, pressAt(500, 350),
                      ViewMapping{std::numeric_limits<double>::infinity(), 1080}),
            Refusal::invalidValue);
  EXPECT_EQ(refusalIn(state, pressAt(nan, 350)), Refusal::invalidValue);
  EXPECT_EQ(refusalIn(state, pressAt(500, 350, none, StackID::scene(SceneID("gone")))),
            Refusal::notFound);
  EXPECT_EQ(refusalIn(state, dragTo(600, 350)), Refusal::nothingChanged);
  EXPECT_EQ(refusalIn(state, releasing), Refusal::nothingChanged);
  const SceneState pressed = step(state, pressAt(500, 350)).state;
  // The point is checked during a gesture as well, so a bad coordinate cannot reach the stored
  // boxes.
  EXPECT_EQ(refusalIn(pressed, dragTo(nan, 350)), Refusal::invalidValue);
  // The same press again while the first is held leaves everything as it was.
  EXPECT_EQ(refusalIn(pressed, pressAt(500, 350)), Refusal::nothingChanged);
}

TEST(CanvasPointer, AMoveStartsAtThreeViewPointsAndIsOneUndoStep) {
  const SceneState state = editor({pictureP()});
  const auto pressed = step(state, pressAt(500, 350));
  EXPECT_EQ(pressed.state.selection(sceneA), Selection({LayerID("P")}));
  EXPECT_EQ(pressed.events, (std::vector<SceneEvent>{{SceneEvent::SelectionChanged{
                                sceneA, {LayerID("P")}, LayerID("P")}}}));
  // The press alone starts no movement: 2.9 points is short of the limit and 3 is enough. Once the
  // limit is reached the whole distance counts, so P goes from 300 to 303 without losing the first
  // 3 points.
  EXPECT_EQ(refusalIn(pressed.state, dragTo(502.9, 350)), Refusal::nothingChanged);
  const auto started = step(pressed.state, dragTo(503, 350));
  EXPECT_EQ(rectOf(started.state, "P"), (PixelRect{303, 200, 400, 300}));
  EXPECT_EQ(
      started.events,
      (std::vector<SceneEvent>{{SceneEvent::SceneChanged{SceneID("A"), {LayerID("P")}, false}}}));
  EXPECT_FALSE(started.state.canUndo(sceneA)) << "drag steps record nothing";

  // Each step starts from the press: two steps end where one straight to the end does.
  const auto snapped = step(started.state, dragTo(837, 350));
  const auto direct = step(pressed.state, dragTo(837, 350));
  EXPECT_EQ(snapped.state, direct.state);
  // Its left edge 637 snaps to the third at 640.
  EXPECT_EQ(rectOf(snapped.state, "P"), (PixelRect{640, 200, 400, 300}));
  const std::vector<Guide> third{{Guide::Axis::x, 640, Guide::Kind::third}};
  // Guides are sent ahead of the scene change and are also kept in the gesture, which lets the
  // release know that there are lines to clear.
  EXPECT_EQ(snapped.events.front(), (SceneEvent{SceneEvent::Guides{third}}));
  EXPECT_EQ(snapped.state.gesture->guides, third);
  // Command switches snapping off while moving.
  EXPECT_EQ(rectOf(step(started.state, dragTo(837, 350, Modifiers::command)).state, "P"),
            (PixelRect{637, 200, 400, 300}));

  const auto released = step(snapped.state, releasing);
  EXPECT_FALSE(released.state.gesture);
  // The empty guide list takes the lines off the screen. After it comes the news that undo is
  // available and redo is not.
  const std::vector<SceneEvent> events{{SceneEvent::Guides{}},
                                       {SceneEvent::UndoAvailability{sceneA, true, false}}};
  EXPECT_EQ(released.events, events);
  const auto undone = step(released.state, {Op::UndoCase{sceneA}});
  // Undo goes back to the setup before the press, not to the drag step before the last one.
  EXPECT_EQ(undone.state.setup, state.setup);
  EXPECT_FALSE(undone.state.canUndo(sceneA)) << "the whole gesture was one step";
}

TEST(CanvasPointer, DistancesAreViewPointsOnALetterboxedView) {
  // Half scale, with bars of 120 points left and right.
  const ViewMapping small{1200, 540};
  // View point (300, 150) is canvas pixel (360, 300), since 300 - 120 = 180 points at half scale
  // are 360 pixels. That lies on P.
  const SceneState pressed = step(editor({pictureP()}), pressAt(300, 150), small).state;
  EXPECT_EQ(pressed.selection(sceneA), Selection({LayerID("P")}));
  // The limit is measured in view points before scaling: 2.9 points are already 5.8 pixels, yet
  // the move does not start.
  EXPECT_EQ(refusalIn(pressed, dragTo(302.9, 150), small), Refusal::nothingChanged);
  // Six pixels across; the snapping reach is 16 pixels here, so the middle 350 meets the third
  // at 360.
  EXPECT_EQ(rectOf(step(pressed, dragTo(303, 150), small).state, "P"),
            (PixelRect{306, 210, 400, 300}));
}

TEST(CanvasPointer, AGestureThatEndsWhereItBeganRecordsNothing) {
  const SceneState pressed = step(editor({pictureP()}), pressAt(500, 350)).state;
  // The limit of 3 points holds until the move has begun. The second drag ends 0 points from the
  // press and is still carried out, otherwise P would stay 40 pixels off.
  const SceneState back = step(step(pressed, dragTo(540, 350)).state, dragTo(500, 350)).state;
  const auto released = step(back, releasing);
  // The setup is the same as at the press and no guides are showing, so the release has nothing to
  // report or record.
  EXPECT_TRUE(released.events.empty());
  EXPECT_FALSE(released.state.canUndo(sceneA));

  // A press and release without a drag only selects.
  const auto clicked = step(pressed, releasing);
  EXPECT_TRUE(clicked.events.empty());
  EXPECT_EQ(clicked.state.selection(sceneA), Selection({LayerID("P")}));
}

TEST(CanvasPointer, TheHoldingSlideLayerIsSelectedButNeverMoved) {
  SceneState state = editor({});
  state.setup.scenes.edit([](std::vector<Scene>& scenes) {
    // The holding layer is last in the scene and is made visible here so that a press can hit it.
    scenes[0].layers.edit([](std::vector<Layer>& layers) { layers.back().visible = true; });
  });
  const SceneState pressed = step(state, pressAt(500, 350)).state;
  EXPECT_EQ(pressed.selection(sceneA), Selection({LayerID("A-hold")}));
  // The drag is done rather than refused, but it leaves the setup alone and sends no events.
  // Callers therefore cannot take a drag that was done as a sign that something moved.
  const auto dragged = step(pressed, dragTo(700, 500));
  EXPECT_TRUE(dragged.events.empty());
  EXPECT_EQ(dragged.state.setup, state.setup);
  const auto released = step(dragged.state, releasing);
  EXPECT_TRUE(released.events.empty());
  EXPECT_FALSE(released.state.canUndo(sceneA));
}

TEST(CanvasPointer, AHandleResizesTheSelectedLayer) {
  const SceneState state = withSelection(editor({pictureP()}), {"P"});
  const SceneState pressed = step(state, pressAt(700, 500)).state;
  // The gesture keeps the rectangle from the time of the press. Later drags are worked out from
  // it, so rounding does not add up from step to step.
  EXPECT_EQ(pressed.gesture->kind,
            (Gesture::Kind{Gesture::Kind::Resize{LayerID("P"), Handle::bottomRight,
                                                 PixelRect{300, 200, 400, 300}}}));
  // The pointer moves by 50 and 20, and the bottom right handle adds just that to the size while
  // the top left corner stays in place.
  const SceneState resized = step(pressed, dragTo(750, 520)).state;
  EXPECT_EQ(rectOf(resized, "P"), (PixelRect{300, 200, 450, 320}));
  // Shift keeps the aspect: the larger change of the two wins.
  EXPECT_EQ(rectOf(step(pressed, dragTo(800, 520, Modifiers::shift)).state, "P"),
            (PixelRect{300, 200, 500, 375}));
  const auto released = step(resized, releasing);
  EXPECT_EQ(released.events,
            (std::vector<SceneEvent>{{SceneEvent::UndoAvailability{sceneA, true, false}}}));
}

TEST(CanvasPointer, OptionTakesTheNextLayerBehindUnderThePointer) {
  // The three layers overlap at (500, 500), with A in front and C at the back.
  const SceneState state =
      editor({at(picture("A", "one"), 0, 0, 800, 800), at(picture("B", "two"), 100, 100, 800, 800),
              at(picture("C", "three"), 200, 200, 800, 800)});
  struct Case {
    std::vector<std::string> selected;
    std::string expected;
  };
  // The search starts behind the selected layer and wraps round: from B to C, and from C back to
  // A. With nothing selected, or with more than one layer, it starts at the front.
  const std::vector<Case> cases{
      {{"B"}, "C"}, {{"C"}, "A"}, {{"A"}, "B"}, {{}, "A"}, {{"B", "C"}, "A"},
      // Command is not looked at with option.
  };
  for (const Case& c : cases) {
    const SceneState pressed =
        step(withSelection(state, c.selected), pressAt(500, 500, Modifiers::option)).state;
    EXPECT_EQ(pressed.selection(sceneA), Selection({LayerID(c.expected)}));
    ASSERT_TRUE(pressed.gesture);
    // The press that picks the layer also begins a move, so the layer can be dragged without a
    // second press.
    EXPECT_TRUE(std::holds_alternative<Gesture::Kind::Move>(pressed.gesture->kind.value));
  }
  const SceneState both =
      step(withSelection(state, {"B"}), pressAt(500, 500, {Modifiers::option, Modifiers::command}))
          .state;
  // With both keys held the selection steps from B to C as with option alone; C is not added to B.
  EXPECT_EQ(both.selection(sceneA), Selection({LayerID("C")}));
}

TEST(CanvasPointer, CommandAddsOrTakesOutALayerWithoutAGesture) {
  const SceneState state =
      withSelection(editor({pictureP(), at(picture("Q", "two"), 1000, 600, 200, 200)}), {"P"});
  // The added layer goes to the end of the selection, after P.
  const SceneState added = step(state, pressAt(1100, 700, Modifiers::command)).state;
  EXPECT_EQ(added.selection(sceneA), Selection({LayerID("P"), LayerID("Q")}));
  EXPECT_FALSE(added.gesture);
  const SceneState takenOut = step(added, pressAt(500, 350, Modifiers::command)).state;
  EXPECT_EQ(takenOut.selection(sceneA), Selection({LayerID("Q")}));
  EXPECT_FALSE(takenOut.gesture);
  // Neither command press left a gesture behind, so a drag that follows has nothing to act on.
  EXPECT_EQ(refusalIn(takenOut, dragTo(600, 450)), Refusal::nothingChanged);

  // A press on one of several selected layers moves them all together.
  const SceneState moving = step(step(added, pressAt(500, 350)).state, dragTo(520, 360)).state;
  // A plain press on a layer that is already selected keeps the whole selection. Both layers then
  // shift by the same 20 and 10 pixels.
  EXPECT_EQ(moving.selection(sceneA), Selection({LayerID("P"), LayerID("Q")}));
  EXPECT_EQ(rectOf(moving, "P"), (PixelRect{320, 210, 400, 300}));
  EXPECT_EQ(rectOf(moving, "Q"), (PixelRect{1020, 610, 200, 200}));
}

TEST(CanvasPointer, ALockedSelectedLayerRefusesThePressOnItsBody) {
  const Layer thin = locked(at(picture("L", "one"), 200, 100, 4, 300));
  const SceneState state = editor({thin, at(picture("B", "two"), 0, 0, 600, 600)});
  // Grown to 8 points about its centre: from 198 to 206.
  EXPECT_EQ(refusalIn(withSelection(state, {"L"}), pressAt(205.5, 150)), Refusal::locked);
  // At 207 the point is outside the grown body, so the press reaches B and replaces the selection.
  EXPECT_EQ(step(withSelection(state, {"L"}), pressAt(207, 150)).state.selection(sceneA),
            Selection({LayerID("B")}));
  // With two selected, the press goes through the locked layer to the one behind it.
  EXPECT_EQ(step(withSelection(state, {"L", "B"}), pressAt(202, 150)).state.gesture->kind,
            (Gesture::Kind{Gesture::Kind::Move{{{LayerID("B"), PixelRect{0, 0, 600, 600}}}}}));
}

TEST(CanvasPointer, ASelectionRectangleCatchesWhatItTouches) {
  // The hidden and the locked layer have the same id and rectangle as P, so P must appear just
  // once in the result.
  const SceneState state = withSelection(
      editor({at(picture("R", "one"), 800, 600, 100, 100), hidden(pictureP()), locked(pictureP()),
              pictureP(), at(picture("Q", "two"), 1500, 800, 100, 100)}),
      {"Q"});
  const SceneState pressed = step(state, pressAt(1000, 100)).state;
  EXPECT_EQ(pressed.selection(sceneA), Selection({LayerID("Q")})) << "a press keeps it";
  // The rectangle spans 700 to 1000 across and 100 to 650 down. P's right edge is at 700 and R's
  // top at 600, so both are caught; a drag to 701 misses P by one pixel.
  const SceneState touching = step(pressed, dragTo(700, 650)).state;
  EXPECT_EQ(step(touching, releasing).state.selection(sceneA),
            Selection({LayerID("R"), LayerID("P")}));
  const SceneState missing = step(pressed, dragTo(701, 650)).state;
  EXPECT_EQ(step(missing, releasing).state.selection(sceneA), Selection({LayerID("R")}));

  // Additive: after the ones already selected, front first.
  const SceneState adding =
      step(step(state, pressAt(1000, 100, Modifiers::command)).state, dragTo(700, 650)).state;
  EXPECT_EQ(step(adding, releasing).state.selection(sceneA),
            Selection({LayerID("Q"), LayerID("R"), LayerID("P")}));

  // A click on an empty place clears the selection, with command it keeps it.
  EXPECT_TRUE(step(pressed, releasing).state.selection(sceneA).ids.empty());
  const SceneState commandClick =
      step(step(state, pressAt(1000, 100, Modifiers::command)).state, releasing).state;
  // The whole state is compared, so the click may not leave a gesture behind either.
  EXPECT_EQ(commandClick, state);
}

TEST(CanvasPointer, ANewPressPutsBackADragThatWasNeverReleased) {
  const SceneState state = editor({pictureP()});
  const SceneState held =
      step(step(state, pressAt(500, 350)).state, dragTo(837, 350)).state;  // snapped, guides
  ASSERT_EQ(rectOf(held, "P"), (PixelRect{640, 200, 400, 300}));
  // The unfinished drag is undone before the new press is looked at. The guides are cleared first,
  // then the scene change reports P back at its old place, and no undo step is made.
  const auto pressedAgain = step(held, pressAt(1500, 900));
  const std::vector<SceneEvent> events{
      {SceneEvent::Guides{}},
      {SceneEvent::SceneChanged{SceneID("A"), {LayerID("P")}, false}},
  };
  EXPECT_EQ(pressedAgain.events, events);
  EXPECT_EQ(pressedAgain.state.setup, state.setup);
  EXPECT_FALSE(pressedAgain.state.canUndo(sceneA));
  EXPECT_EQ(pressedAgain.state.selection(sceneA), Selection({LayerID("P")}))
      << "the selection is not put back";
  // The point (1500, 900) is away from P, so the new press starts a selection rectangle.
  EXPECT_TRUE(
      std::holds_alternative<Gesture::Kind::Marquee>(pressedAgain.state.gesture->kind.value));
}

TEST(CanvasPointer, TheHandlesOfTheLayerInCropModeCropIt) {
  const SceneState state = editor({withBox(picture("C", "camera"), Box(0, 0, 0.5, 0.5)),
                                   at(picture("Q", "two"), 1200, 700, 200, 200)});
  SceneState cropping = done(state, {Op::CropModeCase{LayerID("C"), sceneA, 1920, 1080}}).state;
  cropping.setup.scenes.edit([](std::vector<Scene>& scenes) {
    // The fit is set after crop mode has been entered, directly in the setup, so that this change
    // makes no undo step of its own.
    scenes[0].layers.edit(
        [](std::vector<Layer>& layers) { layers[0].fit = StreamBase::Fit::fill; });
  });

  // C covers 960 x 540 pixels, which puts its left handle at (0, 270). In crop mode that handle
  // starts a crop instead of a resize.
  const SceneState pressed = step(cropping, pressAt(0, 270)).state;
  ASSERT_TRUE(pressed.cropping);
  ASSERT_TRUE(std::holds_alternative<Gesture::Kind::Crop>(pressed.gesture->kind.value));
  const SceneState cropped = step(pressed, dragTo(96, 270)).state;
  const Layer c = layerOf(cropped, "C");
  // The left edge moves in by 96 of 960 pixels, so the box loses a tenth of its width and the crop
  // hides the left tenth of the picture. The two go together, which keeps the visible part at the
  // same size.
  EXPECT_EQ(c.box.pixels(hd), (PixelRect{96, 0, 864, 540}));
  EXPECT_EQ(c.crop, StreamBase::Crop(0.1, 0, 0, 0));
  const auto released = step(cropped, releasing);
  EXPECT_TRUE(released.state.cropping) << "a crop gesture keeps crop mode";
  EXPECT_TRUE(released.state.canUndo(sceneA));
  // Undoing the crop also leaves crop mode, although the release kept it.
  EXPECT_FALSE(step(released.state, {Op::UndoCase{sceneA}}).state.cropping);

  // Any other press ends crop mode: on the layer's body, elsewhere, or on another stack.
  for (const SceneOperation& other : {pressAt(480, 270), pressAt(1300, 800), pressAt(1800, 1000),
                                      pressAt(5, 5, none, holdingSlide)}) {
    EXPECT_FALSE(step(cropping, other).state.cropping) << StreamBase::encodeJsonText(other);
  }
}

TEST(CanvasPointer, UnionHoldsEveryRectangle) {
  // Without rectangles there is no union, so callers must test the result before using it.
  EXPECT_FALSE(unionOf({}));
  // The left edge is -5 and the right one 10 + 30 = 40, giving a width of 45. Top 0 and bottom 60
  // give the height.
  EXPECT_EQ(unionOf({{10, 20, 30, 40}, {-5, 50, 10, 10}, {0, 0, 1, 1}}),
            (PixelRect{-5, 0, 45, 60}));
}

}  // namespace
