/*
 * Runs scene operations against small editor states and checks the resulting state, the events, or
 * the refusal that comes back. Most tests build a state, set its selections, gesture or crop mode
 * by hand, then pass it with an operation to `done` or `refusal`. A few work on a `Change`
 * directly, to reach a history, a lookup or a crop-mode check without a whole operation. Since
 * results are fed into the next call, the order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneCore/EditorFixtures.h"
#include "SceneCore/Scene/Editing/Change.h"

namespace {

using namespace SceneCore;
using namespace ShowBuilders;
using namespace EditorFixtures;
using StreamBase::LayerID;
using StreamBase::SceneID;
using Op = SceneOperation;

const LayerID p("P");

SceneOperation placeP(Spot at, const StackID& stack = sceneA) {
  return {Op::PlaceCase{at, p, stack}};
}

// A layer a quarter of the canvas wide and high, so every grid spot moves it.
Layer quarter(Layer layer) { return withBox(std::move(layer), Box(0.5, 0.5, 0.25, 0.25)); }

// The tests below depend on which stack the gesture belongs to; the mapping and the empty points
// only fill the value.
Gesture marqueeOn(const StackID& stack) {
  return {stack,       ViewMapping{1920, 1080},
          ViewPoint{}, {Gesture::Kind::Marquee{false}},
          false,       ViewPoint{},
          {},          {}};
}

TEST(SceneReducer, KeepsTheCallersStateAndDropsTheEventsOfARefusedEdit) {
  SceneState state = editor({quarter(picture("P", "camera"))});
  const SceneState before = state;
  const auto result = done(state, placeP(Spot::topLeft));
  EXPECT_EQ(state, before);
  // Without this check, an operation that did nothing at all would also pass the comparison above.
  EXPECT_NE(result.state, before);
  // The same place again leaves everything equal.
  EXPECT_EQ(refusal(result.state, placeP(Spot::topLeft)), Refusal::nothingChanged);
}

TEST(SceneReducer, UndoAndRedoMoveOneStepAndRestoreLayersAndSelection) {
  SceneState state = editor({quarter(picture("P", "camera"))});
  // Selected before the edit, so that undoing has a selection to bring back along with the layers.
  state.selections.insert_or_assign(sceneA, Selection({p}));
  SceneState placed = done(state, placeP(Spot::topLeft)).state;
  // Cleared after the edit, so the states on either side of the step differ in selection: undo
  // must return to P selected, and redo to the empty selection that stood when undo ran.
  placed.selections.insert_or_assign(sceneA, Selection());

  const auto undone = done(placed, {Op::UndoCase{sceneA}});
  EXPECT_EQ(undone.state.setup, state.setup);
  EXPECT_EQ(undone.state.selection(sceneA), Selection({p}));
  // The order counts, as whole lists are compared. The last event says the same as the state after
  // undoing the only edit: nothing left to undo, one step to redo.
  const std::vector<SceneEvent> undoEvents{
      {SceneEvent::SceneChanged{SceneID("A"), {p}, false}},
      {SceneEvent::SelectionChanged{sceneA, {p}, p}},
      {SceneEvent::UndoAvailability{sceneA, false, true}},
  };
  EXPECT_EQ(undone.events, undoEvents);

  const auto redone = done(undone.state, {Op::RedoCase{sceneA}});
  EXPECT_EQ(redone.state.setup, placed.setup);
  EXPECT_EQ(redone.state.selection(sceneA), Selection());
  EXPECT_TRUE(redone.state.canUndo(sceneA));
  EXPECT_FALSE(redone.state.canRedo(sceneA));

  // A new edit after an undo forgets what could be redone.
  const SceneState edited = done(undone.state, placeP(Spot::bottomRight)).state;
  EXPECT_FALSE(edited.canRedo(sceneA));
  EXPECT_EQ(refusal(edited, {Op::RedoCase{sceneA}}), Refusal::nothingChanged);
}

TEST(SceneReducer, UndoesAtMostTheLastHundredEditsOfAStack) {
  SceneState state = editor({quarter(picture("P", "camera"))});
  // Two spots in turn, because placing the layer where it already is would be refused and record
  // no step.
  const std::vector<Spot> spots{Spot::topLeft, Spot::bottomRight};
  state = done(state, placeP(spots[0])).state;
  const SceneState first = state;
  // With the edit above this makes 101. Edit 1 goes to `spots[1]`, away from the first placement,
  // edit 2 back to `spots[0]`, and so on up to edit 100, so each one moves the layer.
  for (int edit = 1; edit < 101; ++edit) state = done(state, placeP(spots[edit % 2])).state;
  for (int step = 0; step < 100; ++step) state = done(state, {Op::UndoCase{sceneA}}).state;
  // After 100 undos the history is empty, although 101 edits were made.
  EXPECT_EQ(refusal(state, {Op::UndoCase{sceneA}}), Refusal::nothingChanged);
  // The oldest edit was dropped: undoing stops at the state after it.
  EXPECT_EQ(state.setup, first.setup);
  EXPECT_FALSE(state.canUndo(sceneA));
  EXPECT_TRUE(state.canRedo(sceneA));
}

TEST(SceneReducer, UndoRefusesAnEmptyHistoryBeforeAMissingScene) {
  const SceneState state = editor({picture("P", "camera")});
  const StackID gone = StackID::scene(SceneID("gone"));
  // The scene does not exist either, yet the empty history is what gets reported.
  EXPECT_EQ(refusal(state, {Op::UndoCase{gone}}), Refusal::nothingChanged);
  EXPECT_EQ(refusal(state, {Op::UndoCase{holdingSlide}}), Refusal::nothingChanged);
  Change withStep(state);
  // Puts a step into the history of the absent scene by hand. With something to undo, the check
  // gets past the history and reaches the missing scene.
  withStep.history(gone).record({{}, Selection()});
  EXPECT_EQ(refusal(withStep.state, {Op::UndoCase{gone}}), Refusal::notFound);
}

TEST(SceneReducer, AGestureHoldsBackTheEditsOfItsStackFirst) {
  SceneState state = editor({quarter(picture("P", "camera"))}, {quarter(image("I"))});
  state.gesture = marqueeOn(sceneA);
  struct Case {
    SceneOperation operation;
    std::optional<Refusal> refusal;
  };
  // The first and third cases would be refused anyway, for a missing layer and an empty history,
  // so `dragging` shows that the gesture is checked first. The canvas change names no stack and is
  // held back too, while renaming the scene goes through. On the Holding slide, operations get
  // their own outcome.
  const std::vector<Case> cases{
      {{Op::RemoveCase{LayerID("missing"), sceneA}}, Refusal::dragging},
      {placeP(Spot::topLeft), Refusal::dragging},
      {{Op::UndoCase{sceneA}}, Refusal::dragging},
      {{Op::CanvasCase{StreamBase::CanvasSize(1280, 720), false}}, Refusal::dragging},
      {{Op::RenameSceneCase{SceneID("A"), "Welcome"}}, std::nullopt},
      {{Op::PlaceCase{Spot::topLeft, LayerID("I"), holdingSlide}}, std::nullopt},
      {{Op::UndoCase{holdingSlide}}, Refusal::nothingChanged},
  };
  for (const auto& [operation, expected] : cases) {
    EXPECT_EQ(refusal(state, operation), expected) << StreamBase::encodeJsonText(operation);
  }
  // Moving the gesture to the other stack swaps the outcome of the same two placements.
  state.gesture = marqueeOn(holdingSlide);
  EXPECT_EQ(refusal(state, {Op::PlaceCase{Spot::topLeft, LayerID("I"), holdingSlide}}),
            Refusal::dragging);
  EXPECT_EQ(refusal(state, placeP(Spot::topLeft)), std::nullopt);
}

TEST(SceneReducer, ChangesSceneSettingsInPlace) {
  const SceneState state = editor({});
  const SceneID a("A");
  struct Case {
    SceneOperation operation;
    std::string name;
    std::string type;
    bool silent;
  };
  // Each case starts from the same untouched state, so results do not add up. Names lose the white
  // space around them, and a blank one becomes empty; a type keeps its spaces.
  const std::vector<Case> cases{
      {{Op::RenameSceneCase{a, " \t Welcome\n"}}, "Welcome", "service", false},
      {{Op::RenameSceneCase{a, "  \n "}}, "", "service", false},
      {{Op::SetSceneTypeCase{a, " sermon "}}, "A", " sermon ", false},
      {{Op::SetSilentOnPurposeCase{true, a}}, "A", "service", true},
  };
  // One event and no more: a settings change does not announce undo availability.
  const std::vector<SceneEvent> settingsChanged{{SceneEvent::SceneSettingsChanged{a}}};
  for (const auto& [operation, name, type, silent] : cases) {
    const auto result = done(state, operation);
    const Scene& scene = *result.state.setup.scene(a);
    EXPECT_EQ(scene.name, name);
    EXPECT_EQ(scene.type, type);
    EXPECT_EQ(scene.silentOnPurpose, silent);
    EXPECT_EQ(result.events, settingsChanged);
  }
  // The name is trimmed before it is compared, so " A " counts as the present name "A".
  EXPECT_EQ(refusal(state, {Op::RenameSceneCase{a, " A "}}), Refusal::nothingChanged);
  EXPECT_EQ(refusal(state, {Op::SetSilentOnPurposeCase{false, a}}), Refusal::nothingChanged);
  EXPECT_EQ(refusal(state, {Op::SetSceneTypeCase{SceneID("B"), "x"}}), Refusal::notFound);
  // Scene settings are no layer edits: nothing to undo.
  EXPECT_FALSE(done(state, cases[0].operation).state.canUndo(sceneA));
}

TEST(SceneReducer, EndsCropModeWhenItsLayerGoesIsLockedOrItsStackIsUndone) {
  SceneState state =
      editor({picture("P", "camera"), quarter(picture("Q", "slides"))}, {quarter(image("I"))});
  // One undoable edit in each stack, so that both can be undone below.
  state = done(state, {Op::PlaceCase{Spot::topLeft, LayerID("I"), holdingSlide}}).state;
  state = done(state, {Op::PlaceCase{Spot::topLeft, LayerID("Q"), sceneA}}).state;
  state.cropping = CropMode{p, sceneA, {1280, 720}};

  // Crop mode outlives an undo in the other stack and an edit to another layer of its own stack.
  // Undoing its own stack ends it, even though the step taken back moved Q and not the cropped P.
  EXPECT_TRUE(done(state, {Op::UndoCase{holdingSlide}}).state.cropping);
  EXPECT_TRUE(done(state, {Op::PlaceCase{Spot::centre, LayerID("Q"), sceneA}}).state.cropping);
  EXPECT_FALSE(done(state, {Op::UndoCase{sceneA}}).state.cropping);

  const SceneOperation anyEdit = placeP(Spot::centre);
  Change lockedLayer(state);
  // The layer is locked directly in the state, so the call below is judged only by what it finds
  // there.
  lockedLayer.state.setup.setLayers({locked(picture("P", "camera"))}, sceneA);
  lockedLayer.leaveCropModeIfItsLayerChanged(anyEdit);
  EXPECT_FALSE(lockedLayer.state.cropping);
  // Leaving crop mode adds no event of its own.
  EXPECT_TRUE(lockedLayer.events.empty());

  Change removedLayer(state);
  removedLayer.state.setup.setLayers({picture("Q", "slides")}, sceneA);
  removedLayer.leaveCropModeIfItsLayerChanged(anyEdit);
  EXPECT_FALSE(removedLayer.state.cropping);
}

TEST(SceneReducer, LooksUpTopLevelLayersAndUnusedIdentities) {
  const SceneState state =
      editor({group("G", {picture("inside", "camera")}), picture("P", "camera")}, {words("W")});
  const Change change(state);
  const auto found = change.find(p, sceneA);
  // The group in front counts as one entry, whatever it holds, so P is at index 1.
  EXPECT_EQ(found.index, 1u);
  EXPECT_EQ(found.layers[found.index].id, p);

  // `Change` reports a refusal by throwing it. This turns the throw into a value to compare; an
  // exception of another type passes through and fails the test.
  const auto refusalOf = [](auto lookup) -> std::optional<Refusal> {
    try {
      lookup();
    } catch (Refusal refusal) {
      return refusal;
    }
    return std::nullopt;
  };
  EXPECT_EQ(refusalOf([&] { (void)change.find(LayerID("inside"), sceneA); }), Refusal::notFound);
  EXPECT_EQ(refusalOf([&] { (void)change.find(p, holdingSlide); }), Refusal::notFound);
  EXPECT_EQ(refusalOf([&] { (void)change.layers(StackID::scene(SceneID("B"))); }),
            Refusal::notFound);
  // New identities are checked against each other and against the whole show: children of groups,
  // the other stack, and the scene's own Holding slide layer "A-hold".
  const std::vector<std::pair<std::vector<LayerID>, std::optional<Refusal>>> identities{
      {{LayerID("new"), LayerID("other")}, std::nullopt},
      {{LayerID("new"), LayerID("new")}, Refusal::idInUse},
      {{LayerID("inside")}, Refusal::idInUse},
      {{LayerID("W")}, Refusal::idInUse},
      {{LayerID("A-hold")}, Refusal::idInUse},
  };
  for (const auto& [ids, expected] : identities) {
    EXPECT_EQ(refusalOf([&] { change.unused(ids); }), expected) << ids.front().rawValue;
  }
}

}  // namespace
