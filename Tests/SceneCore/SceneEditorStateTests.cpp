/*
 * Checks the editor's state and the small value types around it. A Change takes a starting
 * SceneState, keeps its own state up to date through commit, announce and select, and collects the
 * events to send in the order they arise. History and Selection are first tested alone, then
 * through Change, where the starting state stays untouched and serves as the "before" to compare
 * with. The remaining tests cover lookups, equality, hashing, and the names and numbers used when
 * values are stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneCore/EditorFixtures.h"
#include "SceneCore/Scene/Editing/Change.h"
#include "Support/Decoding.h"
#include "Support/Hashing.h"

namespace {

using namespace SceneCore;
using namespace ShowBuilders;
using namespace EditorFixtures;
using StreamBase::LayerID;
using StreamBase::SceneID;

// Keeps order and repeats as given, which the selection tests depend on.
std::vector<LayerID> ids(std::initializer_list<const char*> names) {
  std::vector<LayerID> made;
  for (const char* name : names) made.emplace_back(name);
  return made;
}

// Makes steps that can be told apart by number through their selection; the layers stay empty.
History::Step stepSelecting(int number) {
  // The character pointer is valid only within this expression, so the id has to be built from it
  // here.
  return {{}, Selection(ids({std::to_string(number).c_str()}))};
}

TEST(History, KeepsTheNewestHundredStepsAndForgetsRedoOnARecord) {
  History history;
  // Filled beforehand so that the test can see a new record empty it.
  history.redo = {stepSelecting(0)};
  // One more than the limit: step 1 drops out, leaving 2 as the oldest and 101 as the newest.
  for (int number = 1; number <= 101; ++number) history.record(stepSelecting(number));
  ASSERT_EQ(history.undo.size(), 100u);
  EXPECT_EQ(history.undo.front(), stepSelecting(2));
  EXPECT_EQ(history.undo.back(), stepSelecting(101));
  EXPECT_TRUE(history.redo.empty());
}

TEST(Selection, ItsPrimaryIsTheLastSelected) {
  EXPECT_EQ(Selection().primary(), std::nullopt);
  EXPECT_EQ(Selection(ids({"B", "A", "B"})).primary(), LayerID("B"));
  // Kept as given: order and repeats count.
  EXPECT_NE(Selection(ids({"A", "B"})), Selection(ids({"B", "A"})));
}

TEST(Change, CommitRecordsAStepAnnouncesAndSelectsInThatOrder) {
  const SceneState state = editor({picture("P", "camera")});
  Change change(state);
  // Editing this copy leaves the list inside state as it was, and the recorded step is compared
  // with that list further down.
  StreamBase::SharedList<Layer> added = *state.setup.layers(sceneA);
  added.edit(
      [](std::vector<Layer>& layers) { layers.insert(layers.begin(), picture("N", "slides")); });
  change.commit(added, sceneA, Selection(ids({"N"})), true);
  const std::vector<SceneEvent> events{
      {SceneEvent::UndoAvailability{sceneA, true, false}},
      {SceneEvent::SceneChanged{SceneID("A"), {LayerID("N")}, false}},
      {SceneEvent::SelectionChanged{sceneA, ids({"N"}), LayerID("N")}},
  };
  EXPECT_EQ(change.events, events);
  EXPECT_TRUE(change.state.canUndo(sceneA));
  EXPECT_FALSE(change.state.canRedo(sceneA));
  // A step holds the layers and selection from before the commit, which is what an undo has to
  // bring back.
  const History::Step& step = change.history(sceneA).undo.back();
  EXPECT_EQ(step.layers, *state.setup.layers(sceneA));
  EXPECT_EQ(step.selection, Selection());
}

TEST(Change, CommitOfTheSameLayersOrWithoutUndoLeavesTheHistory) {
  const SceneState state = editor({picture("P", "camera")}, {words("W")});
  Change change(state);
  // A record would empty the redo list, so this entry reveals a step recorded by mistake.
  change.history(sceneA).redo = {stepSelecting(1)};
  const History before = change.history(sceneA);

  // Undo is asked for, but the layers are the same, so no step is recorded and only the selection
  // is announced.
  change.commit(*state.setup.layers(sceneA), sceneA, Selection(ids({"P"})), true);
  const std::vector<SceneEvent> selectionOnly{
      {SceneEvent::SelectionChanged{sceneA, ids({"P"}), LayerID("P")}}};
  EXPECT_EQ(change.events, selectionOnly);

  change.events.clear();
  StreamBase::SharedList<Layer> removed = *state.setup.layers(sceneA);
  removed.edit([](std::vector<Layer>& layers) { layers.erase(layers.begin()); });
  // Here the layers do change, but the last argument turns recording off. Passing no selection
  // leaves the current one alone, so no selection event follows.
  change.commit(removed, sceneA, std::nullopt, false);
  const std::vector<SceneEvent> layersOnly{
      {SceneEvent::SceneChanged{SceneID("A"), {LayerID("P")}, false}}};
  EXPECT_EQ(change.events, layersOnly);
  EXPECT_EQ(change.history(sceneA), before);

  change.events.clear();
  // The Holding slide has its own kind of event, which carries no scene id. Emptying the slide
  // names its former layer W as changed.
  change.commit(StreamBase::SharedList<Layer>{}, holdingSlide, std::nullopt, false);
  const std::vector<SceneEvent> holdingSlideOnly{
      {SceneEvent::HoldingSlideChanged{{LayerID("W")}, false}}};
  EXPECT_EQ(change.events, holdingSlideOnly);
}

TEST(Change, AnnounceNamesChangedLayersAndTellsAChangeOfOrder) {
  const Layer a = picture("a", "camera");
  const Layer b = picture("b", "slides");
  const Layer c = picture("c", "pulpit");
  struct Case {
    std::string what;
    std::vector<Layer> before;
    std::vector<Layer> after;
    std::vector<LayerID> changed;
    bool orderChanged;
  };
  // Order is judged among the layers found in both lists: from a, b to a, c, b the shared ones
  // still run a, b, so nothing moved. Added, removed and altered layers are named, while a pure
  // swap names none. In the last case the lists differ, so an event is sent although it has
  // nothing to name.
  const std::vector<Case> cases{
      {"one added on top", {a, b}, {c, a, b}, ids({"c"}), false},
      {"one removed", {a, b, c}, {a, c}, ids({"b"}), false},
      {"two swapped", {a, b}, {b, a}, {}, true},
      {"one moved and hidden", {a, b, c}, {b, c, hidden(a)}, ids({"a"}), true},
      {"an added layer does not count as a move", {a, b}, {a, c, b}, ids({"c"}), false},
      {"only the first of a repeated identity counts", {a, b}, {a, b, hidden(a)}, {}, false},
  };
  for (const auto& [what, before, after, changed, orderChanged] : cases) {
    Change change(editor({}));
    change.announce(sceneA, before, after);
    // The event holds an unordered set, so the order in which a case lists its ids does not
    // matter.
    const std::unordered_set<LayerID> changedSet(changed.begin(), changed.end());
    const std::vector<SceneEvent> expected{
        {SceneEvent::SceneChanged{SceneID("A"), changedSet, orderChanged}}};
    EXPECT_EQ(change.events, expected) << what;
  }
  Change equal(editor({}));
  equal.announce(sceneA, {a, b}, {a, b});
  equal.announce(sceneA, {}, {});
  EXPECT_TRUE(equal.events.empty());
}

TEST(Change, SelectAnnouncesOnlyADifferentSelection) {
  SceneState state = editor({picture("P", "camera"), picture("Q", "slides")});
  // Written directly instead of through select, so that no event exists before the test begins.
  state.selections.insert_or_assign(sceneA, Selection(ids({"P", "Q"})));
  Change change(state);
  change.select(Selection(ids({"P", "Q"})), sceneA);
  EXPECT_TRUE(change.events.empty());

  // The same two layers in another order make a different selection, because the last one is the
  // primary: it moves from Q to P.
  change.select(Selection(ids({"Q", "P"})), sceneA);
  change.select(Selection(), sceneA);
  const std::vector<SceneEvent> events{
      {SceneEvent::SelectionChanged{sceneA, ids({"Q", "P"}), LayerID("P")}},
      {SceneEvent::SelectionChanged{sceneA, {}, std::nullopt}},
  };
  EXPECT_EQ(change.events, events);
  // An emptied selection stays an entry of its stack.
  EXPECT_TRUE(change.state.selections.contains(sceneA));
}

TEST(Change, SelectEndsACropModeOfItsStackUnlessTheCroppedLayerStaysAlone) {
  SceneState state = editor({picture("P", "camera"), picture("Q", "slides")});
  state.cropping = CropMode{LayerID("P"), sceneA, {1280, 720}};
  struct Case {
    std::vector<LayerID> ids;
    StackID stack;
    bool keepsCropMode;
  };
  // Cropping P in scene A survives only while P is the sole selection there. A selection in
  // another stack does not affect it, even when it names another layer.
  const std::vector<Case> cases{
      {ids({"P"}), sceneA, true},
      {ids({"P", "Q"}), sceneA, false},
      {{}, sceneA, false},
      {ids({"Q"}), holdingSlide, true},
      {ids({"Q"}), StackID::scene(SceneID("B")), true},
  };
  for (const auto& [selected, stack, keeps] : cases) {
    Change change(state);
    change.select(Selection(selected), stack);
    EXPECT_EQ(change.state.cropping.has_value(), keeps) << selected.size();
  }
  // Selecting the same ids again still ends it.
  state.selections.insert_or_assign(sceneA, Selection(ids({"P", "Q"})));
  // The selection is already P and Q, so no event is due, yet the crop mode must end. An early
  // return for an equal selection must therefore not skip that step.
  Change again(state);
  again.select(Selection(ids({"P", "Q"})), sceneA);
  EXPECT_FALSE(again.state.cropping);
  EXPECT_TRUE(again.events.empty());
}

TEST(SceneState, AnswersForStacksNeverEdited) {
  const SceneState state = editor({picture("P", "camera")});
  const StackID missing = StackID::scene(SceneID("B"));
  EXPECT_FALSE(state.canUndo(sceneA));
  EXPECT_FALSE(state.canRedo(missing));
  EXPECT_EQ(state.selection(holdingSlide), Selection());
  // Layers are looked up per stack: P is found in scene A, but neither in a scene the setup lacks
  // nor on the Holding slide.
  EXPECT_TRUE(state.layer(LayerID("P"), sceneA));
  EXPECT_FALSE(state.layer(LayerID("P"), missing));
  EXPECT_FALSE(state.layer(LayerID("P"), holdingSlide));
}

TEST(SceneState, EveryFieldTakesPartInEqualityAndHashing) {
  const SceneState state = editor({picture("P", "camera")});
  SceneState selected = state;
  // An empty selection that is stored differs from no entry at all, although selection() answers
  // both with an empty one.
  selected.selections.insert_or_assign(sceneA, Selection());
  SceneState cropping = state;
  cropping.cropping = CropMode{LayerID("P"), sceneA, {1, 1}};
  SceneState resized = state;
  resized.canvas = StreamBase::CanvasSize(1280, 720);
  Change withHistory(state);
  // Merely asking for a history creates its entry, and that already makes the state unequal to the
  // original.
  withHistory.history(holdingSlide);
  for (const SceneState& other : {selected, cropping, resized, withHistory.state}) {
    EXPECT_NE(other, state);
  }
  SceneState copy = state;
  // Built separately from the other state, so equality and hash must come from the contents.
  copy.selections.insert_or_assign(sceneA, Selection());
  EXPECT_EQ(copy, selected);
  EXPECT_EQ(TestSupport::hashOf(copy), TestSupport::hashOf(selected));
}

TEST(Refusal, HasOneSentenceForTheOperatorAndReadsOnlyItsOwnName) {
  const std::vector<std::pair<Refusal, std::string>> sentences{
      {Refusal::locked, "This layer is locked. Unlock it to change it."},
      {Refusal::notFound, "That layer or scene is no longer there."},
      {Refusal::holdingSlideIsFixed,
       "The Holding slide always fills the screen. Change it in Prepare \u203a Holding slide."},
      {Refusal::tooManyPictures, "A scene shows at most 4 pictures. Hide one first."},
      {Refusal::nothingChanged, "Nothing to change."},
      {Refusal::notAPicture, "Only pictures can do that."},
      {Refusal::wouldNestAGroup, "A group cannot go inside another group."},
      {Refusal::fading, "Wait for the fade to finish."},
      {Refusal::canvasBusy, "Stop the stream and recording to change the picture size."},
      {Refusal::idInUse, "That is already in this setup."},
      {Refusal::notAvailable, "That is not available yet."},
      {Refusal::invalidValue, "That value cannot be used."},
      {Refusal::dragging, "Finish the drag first."},
      {Refusal::musicBreakOn, "Music break is on. Press Music break again to come back."},
  };
  for (const auto& [refusal, text] : sentences) {
    EXPECT_EQ(sentence(refusal), text);
    EXPECT_EQ(TestSupport::roundTripped(refusal), refusal);
    // Raw names are a second way in and out besides JSON, and both must lead back to the same
    // value.
    EXPECT_EQ(refusalFromRawValue(rawValue(refusal)), refusal);
  }
  EXPECT_EQ(sentence(Refusal::holdingSlideIsFixed).size(), 82u);
  EXPECT_EQ(StreamBase::encodeJsonText(Refusal::tooManyPictures), "\"tooManyPictures\"");
  // Names are case-sensitive. Decoding JSON fails with an error, while the raw lookup below
  // answers with no value.
  EXPECT_TRUE(TestSupport::refusesToDecode<Refusal>(
      "\"TooManyPictures\"", StreamBase::DecodingError::Kind::dataCorrupted));
  EXPECT_EQ(refusalFromRawValue("TooManyPictures"), std::nullopt);
}

TEST(Modifiers, IsASetOverItsRawValue) {
  // 5 is binary 101, the two bits of shift and command together.
  const Modifiers five(5);
  EXPECT_TRUE(five.contains(Modifiers::shift));
  EXPECT_TRUE(five.contains(Modifiers::command));
  EXPECT_FALSE(five.contains(Modifiers::option));
  EXPECT_EQ(five, (Modifiers{Modifiers::shift, Modifiers::command}));
  EXPECT_TRUE(Modifiers(0).empty());
  EXPECT_EQ(StreamBase::encodeJsonText(five), "5");
  EXPECT_EQ(StreamBase::encodeJsonText(Modifiers()), "0");
  EXPECT_EQ(TestSupport::roundTripped(Modifiers(12)), Modifiers(12));
  EXPECT_EQ(five.subtracting(Modifiers::shift), Modifiers::command);
  // 101 and 011 differ in 110, so 5 against 3 leaves 6.
  EXPECT_EQ(five.symmetricDifference(Modifiers(3)), Modifiers(6));
  EXPECT_TRUE(Modifiers::shift.isSubset(five));
  EXPECT_TRUE(Modifiers::option.isDisjoint(five));
}

TEST(Handle, IsNamedExactlyAndMovesTheEdgesOfItsSide) {
  for (const Handle handle : allHandles) {
    EXPECT_EQ(TestSupport::roundTripped(handle), handle);
  }
  EXPECT_EQ(handleFromRawValue("Top"), std::nullopt);
  EXPECT_EQ(handleFromRawValue("bottomLeft"), Handle::bottomLeft);
  // The pair gives the horizontal and vertical side: -1 for left or top, 1 for right or bottom,
  // and 0 where the handle leaves that direction alone. So top is 0, -1 and bottomRight is 1, 1.
  const std::vector<std::tuple<Handle, int, int>> signs{
      {Handle::topLeft, -1, -1},   {Handle::top, 0, -1},        {Handle::topRight, 1, -1},
      {Handle::right, 1, 0},       {Handle::bottomRight, 1, 1}, {Handle::bottom, 0, 1},
      {Handle::bottomLeft, -1, 1}, {Handle::left, -1, 0},
  };
  for (const auto& [handle, sx, sy] : signs) {
    EXPECT_EQ(widthSign(handle), sx) << rawValue(handle);
    EXPECT_EQ(heightSign(handle), sy) << rawValue(handle);
  }
}

TEST(Gesture, ComparesEveryField) {
  // The base for three copies that each differ in a single field, so an unequal result points to
  // that field.
  const Gesture gesture{sceneA,
                        ViewMapping{800, 450},
                        ViewPoint{10, 10},
                        {Gesture::Kind::Marquee{false}},
                        false,
                        ViewPoint{10, 10},
                        {},
                        {}};
  Gesture moved = gesture;
  moved.pointer = ViewPoint{11, 10};
  Gesture guided = gesture;
  guided.guides = {{Guide::Axis::x, 0, Guide::Kind::canvasEdge}};
  Gesture additive = gesture;
  // The kind is still Marquee and only its flag differs, so the comparison has to look inside the
  // kind.
  additive.kind = {Gesture::Kind::Marquee{true}};
  for (const Gesture& other : {moved, guided, additive}) EXPECT_NE(other, gesture);
  EXPECT_EQ(TestSupport::hashOf(Gesture(gesture)), TestSupport::hashOf(gesture));
  // 0 and -0 are one position, so they hash alike.
  EXPECT_EQ(TestSupport::hashOf(Guide{Guide::Axis::y, 0.0, Guide::Kind::margin}),
            TestSupport::hashOf(Guide{Guide::Axis::y, -0.0, Guide::Kind::margin}));
}

}  // namespace
