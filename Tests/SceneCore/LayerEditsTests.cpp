/*
 * Runs layer edits on a scene state and checks the new layer order, layer fields, selection, undo
 * state and events, or the reason an edit is refused. Each test builds a state with the fixtures,
 * passes it with an operation to done when the edit should succeed or to refusal when it should
 * not, and reads the outcome. Layer lists run from front to back, and the fixtures end scene A
 * with its Holding slide layer, A-hold. Several tests reach that layer with layers.back(), so such
 * a line has to run before anything is appended behind it. Results are compared with the untouched
 * starting state, which is how the tests show what an edit left alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneCore/EditorFixtures.h"
#include "SceneCore/GeometryPrinting.h"

namespace {

using namespace SceneCore;
using namespace ShowBuilders;
using namespace EditorFixtures;
using StreamBase::CanvasSize;
using StreamBase::Fit;
using StreamBase::LayerID;
using StreamBase::PixelRect;
using StreamBase::SceneID;
using StreamBase::SourceID;
using Op = SceneOperation;

// The pixel boxes expected below are worked out for this size. Layers store their box as
// fractions, so another canvas would need other numbers.
const CanvasSize hd(1920, 1080);
const SceneID a("A");

// Lists the top-level ids from front to back. Members of a group are not listed, so a group counts
// as one entry.
std::vector<std::string> idsOf(const SceneState& state, const StackID& stack = sceneA) {
  std::vector<std::string> ids;
  // A stack that can't be found gives an empty list here instead of an error, so a wrong stack
  // shows up as a failed comparison of ids.
  const StreamBase::SharedList<Layer> layers =
      state.setup.layers(stack).value_or(StreamBase::SharedList<Layer>());
  for (const Layer& layer : layers) ids.push_back(layer.id.rawValue);
  return ids;
}

// The target is fixed to scene A with Fit::fill. The last argument says whether the picture is to
// be shown, which decides if the four-picture limit applies.
SceneOperation addPicture(const std::string& source, const std::string& id, bool see = true) {
  return {Op::AddPictureCase{SourceID(source), a, LayerID(id), Fit::fill, see}};
}

SceneOperation see(const std::string& layer, bool seen, const StackID& stack = sceneA) {
  return {Op::SeeCase{LayerID(layer), stack, seen}};
}

// Exactly as many shown pictures as a stack may have, so one more shown picture goes over the
// limit.
std::vector<Layer> fourPictures() {
  return {picture("P1", "one"), picture("P2", "two"), picture("P3", "three"),
          picture("P4", "four")};
}

// Many rows break two rules at once, and the refusal they expect tells which check runs first.
// Adding a shown picture L to Full breaks both the limit and the identity rule, since L exists in
// scene A, and gives tooManyPictures. The same row with the picture hidden skips the limit and
// gives idInUse. Swapping two checks in the code under test should make such a row fail.
TEST(LayerEdits, RefuseInTheOrderOfTheirChecks) {
  // The ids are spread on purpose: inside sits in a group and W in the Holding slide's own stack.
  // Operations aimed at scene A can't find either one, yet both still count as taken when a new
  // identity is chosen.
  SceneState state =
      editor({group("G", {picture("inside", "camera")}), locked(picture("L", "camera")),
              graphic("T", GraphicKind::lowerThird), hidden(picture("P", "camera"))},
             {words("W")});
  // The new scenes are appended, so scene A stays at index 0, which the lockedHolding edit below
  // relies on.
  state.setup.scenes.edit([](std::vector<Scene>& scenes) {
    // C-1 is there to collide. Copying B's two pictures with the identity C would make C-0 and
    // C-1, and the second is already taken, so the whole operation is refused.
    scenes.push_back(scene("B", {picture("B1", "camera"), picture("C-1", "slides")}));
    scenes.push_back(scene("Full", fourPictures()));
    // Six already shows five pictures, one over the limit, so bringing back the hidden S6 must be
    // refused.
    scenes.push_back(
        scene("Six", {picture("S1", "one"), picture("S2", "two"), picture("S3", "three"),
                      picture("S4", "four"), picture("S5", "five"), hidden(picture("S6", "six"))}));
    scenes.push_back(scene("Empty"));
    scenes.push_back(scene("Hidden", {hidden(picture("H1", "camera"))}));
  });
  // A separate copy in which the Holding slide layer is also locked. Rows using it expect
  // holdingSlideIsFixed, which shows that this check comes before the one for a lock.
  SceneState lockedHolding = state;
  lockedHolding.setup.scenes.edit([](std::vector<Scene>& scenes) {
    scenes[0].layers.edit([](std::vector<Layer>& layers) { layers.back().locked = true; });
  });
  const SceneID gone("gone");
  const StackID goneStack = StackID::scene(gone);
  const StackID full = StackID::scene(SceneID("Full"));
  const StackID six = StackID::scene(SceneID("Six"));
  const LayerID hold("A-hold");
  // The state is held by reference, so it has to outlive the table. Use a named local as the other
  // rows do: a temporary would be gone by the time the loop reads it.
  struct Case {
    const SceneState& state;
    SceneOperation operation;
    Refusal refusal;
  };
  // Rows are grouped by operation, in the order of its checks. A row for a later check must pass
  // the earlier ones: reordering the locked L onto a missing layer gives locked, while the
  // unlocked P gets as far as the search for its target and gives notFound.
  const std::vector<Case> cases{
      // addPicture: the scene, the limit (only when shown), the new identity (only when new).
      {state,
       {Op::AddPictureCase{SourceID("x"), gone, LayerID("L"), Fit::fit, true}},
       Refusal::notFound},
      {state,
       {Op::AddPictureCase{SourceID("x"), SceneID("Full"), LayerID("L"), Fit::fit, true}},
       Refusal::tooManyPictures},
      {state,
       {Op::AddPictureCase{SourceID("x"), SceneID("Full"), LayerID("L"), Fit::fit, false}},
       Refusal::idInUse},
      {state,
       {Op::AddPictureCase{SourceID("x"), a, LayerID("inside"), Fit::fit, true}},
       Refusal::idInUse},
      // addGraphic: the scene, one layer per kind even when hidden, the new identity.
      {state, {Op::AddGraphicCase{GraphicKind::countdown, gone, LayerID("L")}}, Refusal::notFound},
      {state,
       {Op::AddGraphicCase{GraphicKind::lowerThird, a, LayerID("new")}},
       Refusal::nothingChanged},
      {state, {Op::AddGraphicCase{GraphicKind::countdown, a, LayerID("W")}}, Refusal::idInUse},
      // remove: the layer, the Holding slide layer even when locked, a lock.
      {state, {Op::RemoveCase{LayerID("inside"), sceneA}}, Refusal::notFound},
      {state, {Op::RemoveCase{LayerID("P"), goneStack}}, Refusal::notFound},
      {lockedHolding, {Op::RemoveCase{hold, sceneA}}, Refusal::holdingSlideIsFixed},
      {state, {Op::RemoveCase{LayerID("L"), sceneA}}, Refusal::locked},
      // duplicate: the layer, the Holding slide layer, pictures and groups only, identities.
      {state, {Op::DuplicateCase{LayerID("W"), sceneA, LayerID("new")}}, Refusal::notFound},
      {state, {Op::DuplicateCase{hold, sceneA, LayerID("new")}}, Refusal::holdingSlideIsFixed},
      {state, {Op::DuplicateCase{LayerID("T"), sceneA, LayerID("new")}}, Refusal::notAPicture},
      {state,
       {Op::DuplicateCase{LayerID("W"), holdingSlide, LayerID("new")}},
       Refusal::notAPicture},
      {state, {Op::DuplicateCase{LayerID("P"), sceneA, LayerID("B1")}}, Refusal::idInUse},
      {state, {Op::DuplicateCase{LayerID("G"), sceneA, LayerID("inside")}}, Refusal::idInUse},
      // rename and lock: only the layer.
      {state, {Op::RenameCase{LayerID("inside"), sceneA, "x"}}, Refusal::notFound},
      {state, {Op::LockCase{LayerID("B1"), sceneA, true}}, Refusal::notFound},
      // see: the layer, the limit.
      {state, see("inside", true), Refusal::notFound},
      {state, see("P", true, full), Refusal::notFound},
      {state, see("S6", true, six), Refusal::tooManyPictures},
      // reorder: the layer, a lock, the layer to go onto.
      {state, {Op::ReorderCase{LayerID("gone"), sceneA, Reorder::front()}}, Refusal::notFound},
      {state,
       {Op::ReorderCase{LayerID("L"), sceneA, Reorder::onto(LayerID("gone"))}},
       Refusal::locked},
      {state,
       {Op::ReorderCase{LayerID("P"), sceneA, Reorder::onto(LayerID("inside"))}},
       Refusal::notFound},
      // useWhatLiveHas: the scene it fills, pictures there already, the scene it copies from,
      // the copies' identities.
      {state, {Op::UseWhatLiveHasCase{gone, SceneID("B"), LayerID("C")}}, Refusal::notFound},
      {state,
       {Op::UseWhatLiveHasCase{SceneID("Hidden"), gone, LayerID("C")}},
       Refusal::nothingChanged},
      {state, {Op::UseWhatLiveHasCase{SceneID("Empty"), gone, LayerID("C")}}, Refusal::notFound},
      {state,
       {Op::UseWhatLiveHasCase{SceneID("Empty"), SceneID("B"), LayerID("C")}},
       Refusal::idInUse},
      // type: the layer, the Holding slide layer, a lock.
      {state, {Op::TypeCase{Field::x, 10, LayerID("inside"), sceneA}}, Refusal::notFound},
      {lockedHolding, {Op::TypeCase{Field::x, 10, hold, sceneA}}, Refusal::holdingSlideIsFixed},
      {state, {Op::TypeCase{Field::x, 10, LayerID("L"), sceneA}}, Refusal::locked},
      // select: the stack, the only or toggled layer.
      {state, {Op::SelectCase{Selecting::all(), goneStack}}, Refusal::notFound},
      {state, {Op::SelectCase{Selecting::only(LayerID("inside")), sceneA}}, Refusal::notFound},
      {state, {Op::SelectCase{Selecting::toggle(LayerID("W")), sceneA}}, Refusal::notFound},
      // canvas: busy even for the same size, then the same size.
      {state, {Op::CanvasCase{hd, true}}, Refusal::canvasBusy},
      {state, {Op::CanvasCase{CanvasSize(1280, 720), true}}, Refusal::canvasBusy},
      {state, {Op::CanvasCase{hd, false}}, Refusal::nothingChanged},
  };
  for (const Case& c : cases) {
    // The operation is printed as JSON because all rows fail on this same line and would otherwise
    // be hard to tell apart.
    EXPECT_EQ(refusal(c.state, c.operation), c.refusal) << StreamBase::encodeJsonText(c.operation);
  }
}

// The limit is checked both when a picture is added and when a layer is shown, so adding one
// hidden and showing it later is no way round it.
TEST(LayerEdits, AStackShowsAtMostFourPictures) {
  const SceneState full = editor(fourPictures());
  EXPECT_EQ(refusal(full, addPicture("five", "P5")), Refusal::tooManyPictures);
  // Added hidden, a third of the canvas at the bottom-right spot.
  const auto added = done(full, addPicture("five", "P5", false));
  const Layer fifth = layerOf(added.state, "P5");
  EXPECT_FALSE(fifth.visible);
  // A third of 1920 by 1080 is 640 by 360. The right edge is 1232 + 640 = 1872 and the bottom edge
  // 672 + 360 = 1032, which leaves 48 pixels on both sides.
  EXPECT_EQ(fifth.box.pixels(hd), (PixelRect{1232, 672, 640, 360}));
  EXPECT_EQ(refusal(added.state, see("P5", true)), Refusal::tooManyPictures);
  // A graphic adds no picture; a picture inside a shown group counts.
  const SceneState withGraphic = done(added.state, see("P1", false)).state;
  // Hiding P1 left three pictures shown, so P5 becomes the fourth and is allowed. The same request
  // was refused two steps earlier, when four were showing.
  EXPECT_TRUE(layerOf(done(withGraphic, see("P5", true)).state, "P5").visible);

  // A stack showing more than four (a saved show may) may still hide, and show what adds none.
  SceneState crowded = editor({picture("S1", "one"), picture("S2", "two"), picture("S3", "three"),
                               picture("S4", "four"), picture("S5", "five"),
                               hidden(graphic("T", GraphicKind::lowerThird)),
                               hidden(group("G", {picture("inside", "six")}))});
  // Five are showing, yet hiding one is accepted. The limit must not block the very edits that
  // bring a crowded stack back under it.
  EXPECT_FALSE(layerOf(done(crowded, see("S5", false)).state, "S5").visible);
  // The graphic adds no picture to the count, so it may be shown although the stack is already
  // over the limit.
  EXPECT_TRUE(layerOf(done(crowded, see("T", true)).state, "T").visible);
  // The group itself is not a picture, but the shown picture inside it would raise the count from
  // five to six.
  EXPECT_EQ(refusal(crowded, see("G", true)), Refusal::tooManyPictures);
}

TEST(LayerEdits, AddPictureMakesALayerOrBringsAHiddenOneForward) {
  // Into a scene without pictures: the whole canvas, in front, the Holding slide hidden.
  SceneState state = editor({graphic("T", GraphicKind::lowerThird)});
  // Turns the Holding slide on first, so that finding it hidden after the edit proves that the
  // edit did it.
  state.setup.scenes.edit([](std::vector<Scene>& scenes) {
    scenes[0].layers.edit([](std::vector<Layer>& layers) { layers.back().visible = true; });
  });
  const auto first = done(state, addPicture("camera", "P"));
  EXPECT_EQ(idsOf(first.state), (std::vector<std::string>{"P", "T", "A-hold"}));
  // Compares the whole layer, so a field with an unexpected starting value fails here too.
  EXPECT_EQ(layerOf(first.state, "P"),
            Layer(LayerID("P"), LayerContent::picture(SourceID("camera")), std::nullopt, Box::full,
                  Fit::fill, std::nullopt, true, false, false));
  EXPECT_FALSE(layerOf(first.state, "A-hold").visible);
  // The order of the events is part of the check: undo availability, then the scene, then the
  // selection. The scene event names both layers the edit touched, the new picture and the Holding
  // slide it hid. Other tests read the scene event as events[1] and depend on this order.
  const std::vector<SceneEvent> events{
      {SceneEvent::UndoAvailability{sceneA, true, false}},
      {SceneEvent::SceneChanged{a, {LayerID("P"), LayerID("A-hold")}, false}},
      {SceneEvent::SelectionChanged{sceneA, {LayerID("P")}, LayerID("P")}},
  };
  EXPECT_EQ(first.events, events);

  // A hidden layer of the source comes forward as it was, lock included; the new id goes unused.
  Layer hiddenCamera = locked(hidden(withBox(picture("old", "camera"), Box(0.1, 0.1, 0.2, 0.2))));
  // The hidden camera layer starts behind Q, so its move to the front can be seen in the ids.
  const SceneState withHidden = editor({picture("Q", "slides"), hiddenCamera});
  const auto forward = done(withHidden, addPicture("camera", "new"));
  EXPECT_EQ(idsOf(forward.state), (std::vector<std::string>{"old", "Q", "A-hold"}));
  // The expected layer differs from the hidden one in its visible flag alone. Its small box and
  // its lock must survive, so the placement used for new pictures may not be applied here.
  Layer shown = hiddenCamera;
  shown.visible = true;
  EXPECT_EQ(layerOf(forward.state, "old"), shown);
  EXPECT_FALSE(forward.state.layer(LayerID("new"), sceneA));
  EXPECT_EQ(forward.state.selection(sceneA), Selection({LayerID("old")}));

  // A shown layer of the source does not stop a second one.
  const auto second = done(first.state, addPicture("camera", "P2"));
  EXPECT_EQ(layerOf(second.state, "P2").box.pixels(hd), (PixelRect{1232, 672, 640, 360}));
}

TEST(LayerEdits, AddGraphicPutsAHiddenStickyGraphicAtItsDesignedPlace) {
  const auto result = done(editor({picture("P", "camera")}),
                           {Op::AddGraphicCase{GraphicKind::lowerThird, a, LayerID("T")}});
  const Layer made = layerOf(result.state, "T");
  EXPECT_EQ(idsOf(result.state), (std::vector<std::string>{"T", "P", "A-hold"}));
  // In pixels the box ends at 96 + 960 = 1056 across and 840 + 160 = 1000 down, so it lies wholly
  // on the canvas. Its 960 by 160 equals the size at which a lower third is drawn.
  EXPECT_EQ(made.box.pixels(hd), (PixelRect{96, 840, 960, 160}));
  EXPECT_FALSE(made.visible);
  EXPECT_TRUE(made.sticky);
  EXPECT_FALSE(made.locked);
  EXPECT_EQ(result.state.selection(sceneA), Selection({LayerID("T")}));
  EXPECT_TRUE(result.state.canUndo(sceneA));
}

TEST(LayerEdits, RemoveAndDuplicateKeepTheSelectionAndIdentitiesInOrder) {
  SceneState state =
      editor({picture("P", "camera"), group("G", {picture("g1", "one"), picture("g2", "two")})});
  // The selection is written straight into the state, in the order G, P, which is the reverse of
  // the stack. After P is removed only G may remain selected.
  state.selections.insert_or_assign(sceneA, Selection({LayerID("G"), LayerID("P")}));
  const auto removed = done(state, {Op::RemoveCase{LayerID("P"), sceneA}});
  EXPECT_EQ(idsOf(removed.state), (std::vector<std::string>{"G", "A-hold"}));
  EXPECT_EQ(removed.state.selection(sceneA), Selection({LayerID("G")}));
  // One undo must restore the setup exactly, including the place of the removed layer. Only the
  // setup is compared, not the selection.
  EXPECT_EQ(done(removed.state, {Op::UndoCase{sceneA}}).state.setup, state.setup);

  // The copy goes directly in front of its original, not to the front of the stack: P, G becomes
  // P, D, G. It also starts hidden, and it replaces the old selection.
  const auto copied = done(state, {Op::DuplicateCase{LayerID("G"), sceneA, LayerID("D")}});
  EXPECT_EQ(idsOf(copied.state), (std::vector<std::string>{"P", "D", "G", "A-hold"}));
  const Layer copy = layerOf(copied.state, "D");
  EXPECT_FALSE(copy.visible);
  const auto* copiedGroup = copy.content.as<LayerContent::GroupCase>();
  // Has to stop the test on failure, because the next line reads through the pointer, which is
  // null when the copy is not a group.
  ASSERT_NE(copiedGroup, nullptr);
  const StreamBase::SharedList<Layer> members = copiedGroup->children;
  ASSERT_EQ(members.size(), 2u);
  // Members need identities of their own, as an id may be used once. They are made from the new
  // group's id and the member's position, so D gives D-0 and D-1 in the original order.
  EXPECT_EQ(members[0].id, LayerID("D-0"));
  EXPECT_EQ(members[1].id, LayerID("D-1"));
  EXPECT_EQ(members[1].content, LayerContent::picture(SourceID("two")));
  EXPECT_EQ(copied.state.selection(sceneA), Selection({LayerID("D")}));

  // A locked picture is copied unlocked.
  const SceneState withLock = editor({locked(picture("P", "camera"))});
  const Layer lockedCopy =
      layerOf(done(withLock, {Op::DuplicateCase{LayerID("P"), sceneA, LayerID("C")}}).state, "C");
  EXPECT_FALSE(lockedCopy.locked);
  EXPECT_EQ(lockedCopy.content, LayerContent::picture(SourceID("camera")));
}

// A lock guards against moving, typing values and removing, as the refusals above show. It does
// not stop renaming, hiding or unlocking, which is why the locked P accepts all three here.
TEST(LayerEdits, RenameTrimsAndLockedLayersMayBeRenamedAndShown) {
  const SceneState state = editor({locked(picture("P", "camera"))});
  const auto named = done(state, {Op::RenameCase{LayerID("P"), sceneA, "  Pulpit \n"}});
  EXPECT_EQ(layerOf(named.state, "P").name, "Pulpit");
  // The stored name is already the trimmed one, so sending it again changes nothing and is
  // refused.
  EXPECT_EQ(refusal(named.state, {Op::RenameCase{LayerID("P"), sceneA, "Pulpit"}}),
            Refusal::nothingChanged);
  // A name of nothing but spaces trims to empty and clears the name, leaving no value instead of
  // an empty string.
  EXPECT_FALSE(
      layerOf(done(named.state, {Op::RenameCase{LayerID("P"), sceneA, "   "}}).state, "P").name);
  EXPECT_EQ(
      layerOf(done(state, {Op::RenameCase{LayerID("A-hold"), sceneA, "Hold"}}).state, "A-hold")
          .name,
      "Hold");
  EXPECT_FALSE(layerOf(done(state, see("P", false)).state, "P").visible);
  EXPECT_FALSE(layerOf(done(state, {Op::LockCase{LayerID("P"), sceneA, false}}).state, "P").locked);
}

TEST(LayerEdits, ShowingAPictureHidesTheHoldingSlideBehindIt) {
  SceneState state = editor({hidden(picture("front", "one"))});
  // Builds the stack front, A-hold, behind, T. The Holding slide must be made visible before the
  // two layers are appended, since back() would otherwise be a different layer.
  state.setup.scenes.edit([](std::vector<Scene>& scenes) {
    scenes[0].layers.edit([](std::vector<Layer>& layers) {
      layers.back().visible = true;
      layers.push_back(hidden(picture("behind", "two")));
      layers.push_back(hidden(graphic("T", GraphicKind::lowerThird)));
    });
  });
  // A picture behind the Holding slide leaves it on. What counts is the position in the stack, not
  // just that a picture became visible.
  EXPECT_TRUE(layerOf(done(state, see("behind", true)).state, "A-hold").visible);
  EXPECT_TRUE(layerOf(done(state, see("T", true)).state, "A-hold").visible)
      << "a graphic shows no picture";
  const auto shown = done(state, see("front", true));
  EXPECT_FALSE(layerOf(shown.state, "A-hold").visible);
  EXPECT_EQ(
      shown.events[1],
      (SceneEvent{SceneEvent::SceneChanged{a, {LayerID("front"), LayerID("A-hold")}, false}}));
}

TEST(LayerEdits, ReorderMovesWithinTheStack) {
  // R is locked to show that a lock holds the layer itself but does not stop others from passing
  // it: Q moves down past R.
  const SceneState state =
      editor({picture("P", "one"), picture("Q", "two"), locked(picture("R", "three"))});
  struct Case {
    std::string layer;
    Reorder move;
    std::vector<std::string> expected;
  };
  // Each row starts from P, Q, R, A-hold. P dropped onto R, which is behind it, lands behind R and
  // gives Q, R, P, A-hold. A-hold dropped onto Q, which is in front of it, lands in front of Q and
  // gives P, A-hold, Q, R. The Holding slide layer may be moved, and others may go behind it.
  const std::vector<Case> cases{
      {"Q", Reorder::up(), {"Q", "P", "R", "A-hold"}},
      {"Q", Reorder::down(), {"P", "R", "Q", "A-hold"}},
      {"Q", Reorder::back(), {"P", "R", "A-hold", "Q"}},
      {"A-hold", Reorder::front(), {"A-hold", "P", "Q", "R"}},
      // Onto a layer behind: directly behind it; onto one in front: directly in front of it.
      {"P", Reorder::onto(LayerID("R")), {"Q", "R", "P", "A-hold"}},
      {"A-hold", Reorder::onto(LayerID("Q")), {"P", "A-hold", "Q", "R"}},
  };
  for (const Case& c : cases) {
    const auto result = done(state, {Op::ReorderCase{LayerID(c.layer), sceneA, c.move}});
    EXPECT_EQ(idsOf(result.state), c.expected) << c.layer;
    // A change of order names no layers and sets the last flag, unlike the event for shown or
    // hidden layers, which lists their ids and leaves it false.
    EXPECT_EQ(result.events[1], (SceneEvent{SceneEvent::SceneChanged{a, {}, true}})) << c.layer;
  }
  // Moves that lead nowhere are refused, not reported as done: up from the front, down from the
  // back, and a layer onto itself.
  for (const auto& [layer, move] : std::vector<std::pair<std::string, Reorder>>{
           {"P", Reorder::up()}, {"A-hold", Reorder::down()}, {"Q", Reorder::onto(LayerID("Q"))}}) {
    EXPECT_EQ(refusal(state, {Op::ReorderCase{LayerID(layer), sceneA, move}}),
              Refusal::nothingChanged)
        << layer;
  }
}

TEST(LayerEdits, UseWhatLiveHasCopiesThePicturesInFrontOfTheHoldingSlide) {
  SceneSetup setup;
  // The two source pictures differ on purpose: one is locked, the other hidden and cropped. This
  // lets the test tell which properties a copy keeps and which it drops.
  Layer live0 = locked(picture("live0", "camera"));
  Layer live2 = hidden(picture("live2", "slides"));
  live2.crop = StreamBase::Crop(0.1, 0, 0, 0);
  // The group stands between the two pictures to show that it is skipped, along with the picture
  // inside it.
  setup.scenes = {scene("Live", {live0, group("group", {picture("g", "organ")}), live2}),
                  scene("Next", {graphic("T", GraphicKind::lowerThird)})};
  // Index 1 is the scene to be filled. Its Holding slide is turned on so that the copying can be
  // seen to hide it.
  setup.scenes.edit([](std::vector<Scene>& scenes) {
    scenes[1].layers.edit([](std::vector<Layer>& layers) { layers.back().visible = true; });
  });
  const SceneState state(setup, hd);
  const StackID next = StackID::scene(SceneID("Next"));
  const auto result =
      done(state, {Op::UseWhatLiveHasCase{SceneID("Next"), SceneID("Live"), LayerID("L")}});
  // Copies go behind the existing graphic and in front of the Holding slide. They are numbered as
  // they are made, so the third layer of Live becomes L-1, not L-2.
  EXPECT_EQ(idsOf(result.state, next), (std::vector<std::string>{"T", "L-0", "L-1", "Next-hold"}));
  // The expected copies are the originals with new ids. The lock is dropped, while the hidden
  // state and the crop of live2 are kept.
  Layer copy0 = live0;
  copy0.id = LayerID("L-0");
  copy0.locked = false;
  Layer copy1 = live2;
  copy1.id = LayerID("L-1");
  EXPECT_EQ(layerOf(result.state, "L-0", next), copy0);
  EXPECT_EQ(layerOf(result.state, "L-1", next), copy1);
  EXPECT_FALSE(layerOf(result.state, "Next-hold", next).visible);
  EXPECT_TRUE(result.state.selection(next).ids.empty());
  // Only a scene without pictures, shown or hidden, takes copies.
  EXPECT_EQ(refusal(result.state,
                    {Op::UseWhatLiveHasCase{SceneID("Next"), SceneID("Live"), LayerID("M")}}),
            Refusal::nothingChanged);
}

TEST(LayerEdits, TypedBoxValuesStayOnTheCanvasAndAboveTheFloor) {
  // On the 1920 by 1080 canvas this box is 480, 270, 960, 540, the starting point for each row
  // below.
  const SceneState state = editor({withBox(picture("P", "camera"), Box(0.25, 0.25, 0.5, 0.5))});
  struct Case {
    Field field;
    std::int64_t value;
    PixelRect expected;
  };
  // Positions are held so that the box stays on the canvas: x 5000 becomes 1920 - 960 = 960. Sizes
  // are held between 16 pixels and the canvas. A width that would run off the right edge moves the
  // box left instead of shrinking it: 1600 at x 480 would end at 2080, so x becomes 320.
  const std::vector<Case> cases{
      {Field::x, 100, {100, 270, 960, 540}},       {Field::x, 5000, {960, 270, 960, 540}},
      {Field::x, -20, {0, 270, 960, 540}},         {Field::y, 700, {480, 540, 960, 540}},
      {Field::width, 0, {480, 270, 16, 540}},      {Field::width, 3000, {0, 270, 1920, 540}},
      {Field::width, 1600, {320, 270, 1600, 540}}, {Field::height, 1, {480, 270, 960, 16}},
  };
  for (const Case& c : cases) {
    const SceneState typed =
        done(state, {Op::TypeCase{c.field, c.value, LayerID("P"), sceneA}}).state;
    EXPECT_EQ(layerOf(typed, "P").box.pixels(hd), c.expected)
        << rawValue(c.field) << " " << c.value;
  }
  // 480 is the x the box already has, so typing it is refused as no change.
  EXPECT_EQ(refusal(state, {Op::TypeCase{Field::x, 480, LayerID("P"), sceneA}}),
            Refusal::nothingChanged);
}

TEST(LayerEdits, SelectOnlyTogglesAllAndNone) {
  const SceneState state = editor({picture("P", "one"), hidden(picture("H", "two")),
                                   locked(picture("L", "three")), picture("Q", "four")});
  const auto selectIn = [](const SceneState& from, Selecting selecting) {
    return done(from, {Op::SelectCase{std::move(selecting), sceneA}}).state;
  };
  const SceneState all = selectIn(state, Selecting::all());
  // Selecting all takes neither the hidden H nor the locked L.
  EXPECT_EQ(all.selection(sceneA), Selection({LayerID("P"), LayerID("Q")}));

  const SceneState onlyQ = selectIn(all, Selecting::only(LayerID("Q")));
  EXPECT_EQ(onlyQ.selection(sceneA), Selection({LayerID("Q")}));
  // A single toggle may pick a hidden layer, although selecting all passes it by.
  const SceneState toggled = selectIn(onlyQ, Selecting::toggle(LayerID("H")));
  EXPECT_EQ(toggled.selection(sceneA), Selection({LayerID("Q"), LayerID("H")}));
  // The layer added last is the primary one, so the order of ids within a selection matters.
  EXPECT_EQ(toggled.selection(sceneA).primary(), LayerID("H"));
  EXPECT_EQ(selectIn(toggled, Selecting::toggle(LayerID("H"))).selection(sceneA),
            Selection({LayerID("Q")}));
  EXPECT_TRUE(selectIn(toggled, Selecting::none()).selection(sceneA).ids.empty());
  EXPECT_EQ(refusal(onlyQ, {Op::SelectCase{Selecting::only(LayerID("Q")), sceneA}}),
            Refusal::nothingChanged);
  // Selecting is not an edit to undo: after three selections there is still nothing to take back.
  EXPECT_FALSE(toggled.canUndo(sceneA));
}

TEST(LayerEdits, TheCanvasSizeChangesWithoutMovingAnyLayer) {
  const SceneState state = editor({withBox(picture("P", "camera"), Box(0.25, 0.25, 0.5, 0.5))});
  const auto result = done(state, {Op::CanvasCase{CanvasSize(1280, 720), false}});
  EXPECT_EQ(result.state.canvas, CanvasSize(1280, 720));
  // The setup stays equal because boxes are fractions of the canvas. The picture still covers a
  // quarter to three quarters of it, only in fewer pixels.
  EXPECT_EQ(result.state.setup, state.setup);
  EXPECT_EQ(result.events, (std::vector<SceneEvent>{{SceneEvent::CanvasChanged{{1280, 720}}}}));
  EXPECT_FALSE(result.state.canUndo(sceneA));
}

}  // namespace
