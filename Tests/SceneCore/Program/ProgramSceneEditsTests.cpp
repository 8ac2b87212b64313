/*
 * Checks how edits to the saved scenes and the Holding slide reach Live and Next, or are kept away
 * from them. The tests build a CoreState from the church show, apply operations at given service
 * seconds, and compare the saved layers, Live, Next and the ordered events. An operation yields a
 * new state and leaves its starting state as it was, so one state can serve many cases. Layer
 * lists and visibility lists run from front to back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "SceneCore/Program/ProgramFixtures.h"

// Scene edits made through the program: those of the live layer list, which edit the saved
// copy of the live scene (and Live too for a move or a removal), and plain editor operations
// whose effect reaches Next or the Holding slide on air.
namespace {

using namespace ProgramFixtures;
using Events = std::vector<ProgramEvent>;

// The order of these constants matters: worshipStack is built from worship, and namespace-scope
// objects within one file are initialised from top to bottom.
const SceneID worship("worship");
const StackID worshipStack = StackID::scene(worship);
const StackID holdingStack = StackID::holdingSlide();

// The editor's notice that the stack has a step to undo, as the program passes it on.
ProgramEvent undoableIn(const StackID& stack) {
  return ProgramEvent::scene({SceneEvent::UndoAvailability{stack, true, false}});
}
// An eye, queue or removal edit names its layer and passes false for the order. A plain move names
// no layer and passes true.
ProgramEvent worshipChanged(std::unordered_set<LayerID> layers, bool orderChanged) {
  return ProgramEvent::scene({SceneEvent::SceneChanged{worship, std::move(layers), orderChanged}});
}

// The flag is the wanted state, not a toggle, so asking for the state the saved layer already has
// is refused with nothingChanged.
Op eye(const std::string& layer, bool seen) { return {Op::EyeOnLiveCase{LayerID(layer), seen}}; }
// Makes a hidden saved layer visible and leaves Live alone. It takes no flag, and a layer already
// shown in the saved scene is refused.
Op queue(const std::string& layer) { return {Op::QueueCase{LayerID(layer)}}; }
Op reorderOnLive(const std::string& layer, Reorder move) {
  return {Op::ReorderOnLiveCase{LayerID(layer), std::move(move)}};
}
// Deletes the layer from the saved scene but only hides it on Live, so the two lists have
// different lengths afterwards.
Op removeOnLive(const std::string& layer) { return {Op::RemoveOnLiveCase{LayerID(layer)}}; }

// Goes through the ordinary scene editor rather than the live layer list, which lets a test remove
// the saved scene while Live keeps its own copy on air.
Op removeScene(const std::string& scene) {
  return sceneEdit({SceneOperation::RemoveSceneCase{SceneID(scene)}});
}
// Locks the layer in the saved scene only. The copy on Live becomes locked when the scene is taken
// again, which the reorder test relies on.
Op lockInWorship(const std::string& layer) {
  return sceneEdit({SceneOperation::LockCase{LayerID(layer), worshipStack, true}});
}
// A picture added to the saved worship scene after the Take, hidden, in front.
Op addLateToWorship() {
  // Since this happens after the Take, the layer exists in the saved scene and not on Live. That
  // makes it the sample for edits with nothing to change on Live.
  return sceneEdit({SceneOperation::AddPictureCase{SourceID("camC"), worship, LayerID("late"),
                                                   StreamBase::Fit::fit, false}});
}

// The church show with a hidden pulpit camera behind worship's camera A.
SceneSetup showWithPulpit() {
  // The tests rely on worship being the first scene of the church show, with its name and camera
  // as the first two layers.
  SceneSetup show = churchShow();
  show.scenes.edit([](std::vector<Scene>& scenes) {
    scenes[0].layers.edit([](std::vector<Layer>& layers) {
      // Index 2 puts the pulpit behind worship-name (0) and worship-cam (1) and in front of
      // worship-hold, which moves to 3. The expected orders and visibility lists below depend on
      // this.
      layers.insert(layers.begin() + 2, hidden(picture("pulpit", "camB")));
    });
  });
  return show;
}

// Worship on air: worship-name, worship-cam, pulpit (hidden), worship-hold (hidden).
CoreState worshipLive() { return withLive("worship", showWithPulpit()); }

// Notices taken after worship: worship's sticky lower third is carried in front on Live only.
CoreState noticesLive() { return after(after(worshipLive(), putInNext("notices"), 2), cut(), 3); }

// Returns a reference into the given state, so that state must outlive its use. The scene itself
// must exist; only a missing layer is reported by the throw.
const Layer& savedLayer(const CoreState& state, const std::string& scene, const std::string& id) {
  for (const Layer& layer : state.scenes.setup.scene(SceneID(scene))->layers) {
    if (layer.id.rawValue == id) return layer;
  }
  // GoogleTest turns the exception into a failure of the running test, with the layer's name in
  // the message. There is no layer to return a reference to here.
  throw std::runtime_error("no saved layer " + id);
}

std::vector<std::string> savedIDs(const CoreState& state, const std::string& scene) {
  return layerIDs(state.scenes.setup.scene(SceneID(scene))->layers);
}

// Covers edits that wait in the saved scene: first each edit alone, then the two ways a queued
// layer reaches the air, then undo.
TEST(ProgramLiveSceneEdits, TheEyeAndQueueChangeOnlyTheSavedLiveScene) {
  const CoreState live = worshipLive();
  const std::vector<std::tuple<const char*, Op, std::string, bool>> cases{
      {"the eye turned off", eye("worship-cam", false), "worship-cam", false},
      {"the eye turned on", eye("pulpit", true), "pulpit", true},
      {"queued", queue("pulpit"), "pulpit", true},
  };
  // Each case starts again from the same live state, so no case sees the edit of the one before
  // it.
  for (const auto& [what, operation, layer, seen] : cases) {
    const Step step = done(live, operation, 2);
    EXPECT_EQ(savedLayer(step.state, "worship", layer).visible, seen) << what;
    EXPECT_EQ(step.state.live, live.live) << what << ": Live stays until shown now or taken";
    // Worship is still in Next after its Take, so editing it also reports a change of Next. The
    // last event marks that Live and the saved scene have parted.
    EXPECT_EQ(
        step.events,
        (Events{undoableIn(worshipStack), worshipChanged({LayerID(layer)}, false),
                ProgramEvent::nextChanged(), ProgramEvent::liveDiffersFromSaved(worship, true)}))
        << what;
  }

  // A queued layer goes on air with show now, or with the next Take of the scene.
  const CoreState queued = after(live, queue("pulpit"), 2);
  // The order is worship-name, worship-cam, pulpit, worship-hold, so the third value turning true
  // is the queued pulpit. The hold layer stays hidden.
  EXPECT_EQ(liveVisibility(after(queued, showNow("pulpit"), 3)),
            (std::vector<bool>{true, true, true, false}));
  // No scene has to be put in Next first, because worship stayed there when it was taken. The cut
  // takes its saved copy again, now with the pulpit visible.
  EXPECT_EQ(liveVisibility(after(queued, cut(), 3)), (std::vector<bool>{true, true, true, false}));

  // The eye's edit is a step of the saved scene's undo history.
  const Step undone = done(queued, sceneEdit({SceneOperation::UndoCase{worshipStack}}), 3);
  // Undo hides the pulpit again, which makes the saved scene equal to Live, and so the closing
  // event carries false.
  EXPECT_FALSE(savedLayer(undone.state, "worship", "pulpit").visible);
  EXPECT_EQ(undone.events.back(), ProgramEvent::liveDiffersFromSaved(worship, false));
}

// A live list operation has to pass the checks of the saved scene's edit, even where the copy on
// Live alone would allow it.
TEST(ProgramLiveSceneEdits, RefuseWhatTheSavedSceneEditRefuses) {
  const CoreState live = worshipLive();
  // Live still shows worship in this state, but its saved scene is gone, so eye, reorder and
  // remove all give notFound.
  const CoreState sceneGone = after(live, removeScene("worship"), 2);
  // The lock is set after the Take, so Live's copy of the camera is unlocked. The refusals
  // therefore come from the saved scene.
  const CoreState camLocked = after(live, lockInWorship("worship-cam"), 2);
  SceneSetup crowded = showWithPulpit();
  crowded.scenes.edit([](std::vector<Scene>& scenes) {
    scenes[0].layers.edit([](std::vector<Layer>& layers) {
      for (const char* id : {"cam-2", "cam-3", "cam-4"}) {
        // Inserting at index 1 each time gives worship-name, cam-4, cam-3, cam-2, worship-cam,
        // pulpit, worship-hold. Four pictures are shown and the hidden pulpit is not counted, so
        // queueing it would show a fifth.
        layers.insert(layers.begin() + 1, picture(id, id));
      }
    });
  });
  const CoreState fourShown = withLive("worship", crowded);

  const std::vector<std::tuple<const char*, CoreState, Op, Refusal>> cases{
      {"eye: a layer of another scene", live, eye("notices-cam", false), Refusal::notFound},
      {"eye: the live scene was removed", sceneGone, eye("worship-cam", false), Refusal::notFound},
      {"eye: hidden already", live, eye("pulpit", false), Refusal::nothingChanged},
      {"queue: shown already", live, queue("worship-cam"), Refusal::nothingChanged},
      {"queue: a fifth picture", fourShown, queue("pulpit"), Refusal::tooManyPictures},
      {"reorder: a layer of another scene", live, reorderOnLive("notices-cam", Reorder::front()),
       Refusal::notFound},
      {"reorder: the live scene was removed", sceneGone,
       reorderOnLive("worship-cam", Reorder::front()), Refusal::notFound},
      {"reorder: locked in the saved scene", camLocked,
       reorderOnLive("worship-cam", Reorder::front()), Refusal::locked},
      {"reorder: onto a layer of another scene", live,
       reorderOnLive("worship-cam", Reorder::onto(LayerID("notices-cam"))), Refusal::notFound},
      {"reorder: the front layer up", live, reorderOnLive("worship-name", Reorder::up()),
       Refusal::nothingChanged},
      {"remove: a layer of another scene", live, removeOnLive("notices-cam"), Refusal::notFound},
      {"remove: the live scene was removed", sceneGone, removeOnLive("worship-cam"),
       Refusal::notFound},
      {"remove: the Holding slide layer", live, removeOnLive("worship-hold"),
       Refusal::holdingSlideIsFixed},
      {"remove: locked in the saved scene", camLocked, removeOnLive("worship-cam"),
       Refusal::locked},
  };
  for (const auto& [what, state, operation, expected] : cases) {
    EXPECT_EQ(refusal(state, operation, 3), expected) << what;
  }
}

// The same move is applied separately to the saved list and to Live's list, because the two can
// hold different layers or the same layers in another order.
TEST(ProgramLiveSceneEdits, ReorderOnLiveMovesTheLayerInEachListByItsOwnOrder) {
  const CoreState live = worshipLive();
  const CoreState late = after(live, addLateToWorship(), 2);
  // The saved order becomes worship-cam, worship-name, pulpit, worship-hold while Live keeps
  // worship-name in front. Moving worship-name to the front then changes the saved list and finds
  // nothing to do on Live.
  const CoreState savedMovedAlone = after(
      live,
      sceneEdit(
          {SceneOperation::ReorderCase{LayerID("worship-cam"), worshipStack, Reorder::front()}}),
      2);
  // Taken while locked, then unlocked in the saved scene only.
  const CoreState lockedOnLive =
      after(after(after(live, lockInWorship("worship-cam"), 2), cut(), 2),
            sceneEdit({SceneOperation::LockCase{LayerID("worship-cam"), worshipStack, false}}), 3);
  using Ids = std::vector<std::string>;
  // The scene names the saved list to read; the layer and move form the operation. Expected orders
  // are given separately for the saved list and Live.
  struct Case {
    const char* what;
    CoreState state;
    std::string scene;
    std::string layer;
    Reorder move;
    Ids saved;
    std::optional<Ids> onLive;  // absent: Live stays as it was
  };
  // A move onto a layer takes that layer's index. Worship-name goes from 0 to the pulpit's 2,
  // ending behind it, while worship-cam goes from 2 to late's 0, ending in front of it. In the
  // notices cases Live has worship-name ahead of the scene's own layers, so the same move ends one
  // index later there than in the saved list.
  const std::vector<Case> cases{
      {"the same order on both",
       live,
       "worship",
       "worship-cam",
       Reorder::front(),
       {"worship-cam", "worship-name", "pulpit", "worship-hold"},
       Ids{"worship-cam", "worship-name", "pulpit", "worship-hold"}},
      {"onto a layer behind",
       live,
       "worship",
       "worship-name",
       Reorder::onto(LayerID("pulpit")),
       {"worship-cam", "pulpit", "worship-name", "worship-hold"},
       Ids{"worship-cam", "pulpit", "worship-name", "worship-hold"}},
      {"up past a graphic carried on Live",
       noticesLive(),
       "notices",
       "notices-cam",
       Reorder::up(),
       {"notices-cam", "notices-message", "notices-hold"},
       Ids{"worship-name", "notices-cam", "notices-message", "notices-hold"}},
      {"to the back of each list",
       noticesLive(),
       "notices",
       "notices-message",
       Reorder::back(),
       {"notices-cam", "notices-hold", "notices-message"},
       Ids{"worship-name", "notices-cam", "notices-hold", "notices-message"}},
      {"a layer only in the saved scene",
       late,
       "worship",
       "late",
       Reorder::back(),
       {"worship-name", "worship-cam", "pulpit", "worship-hold", "late"},
       std::nullopt},
      {"onto a layer only in the saved scene",
       late,
       "worship",
       "worship-cam",
       Reorder::onto(LayerID("late")),
       {"worship-cam", "late", "worship-name", "pulpit", "worship-hold"},
       std::nullopt},
      {"already in that place on Live",
       savedMovedAlone,
       "worship",
       "worship-name",
       Reorder::front(),
       {"worship-name", "worship-cam", "pulpit", "worship-hold"},
       std::nullopt},
      {"locked on Live only",
       lockedOnLive,
       "worship",
       "worship-cam",
       Reorder::front(),
       {"worship-cam", "worship-name", "pulpit", "worship-hold"},
       std::nullopt},
  };
  for (const Case& c : cases) {
    const CoreState moved = after(c.state, reorderOnLive(c.layer, c.move), 4);
    EXPECT_EQ(savedIDs(moved, c.scene), c.saved) << c.what;
    if (c.onLive) {
      EXPECT_EQ(layerIDs(moved.live.side.composition.layers), *c.onLive) << c.what;
    } else {
      // Comparing the whole of Live is stricter than comparing the order: a cut to an unchanged
      // picture would also show up here.
      EXPECT_EQ(moved.live, c.state.live) << c.what;
    }
  }
}

TEST(ProgramLiveSceneEdits, ReorderOnLiveCutsToTheMovedLayers) {
  // The fade starts at second 1 and lasts 5 seconds, so it would run until 6. The reorder at
  // second 2 falls inside it.
  const CoreState fading =
      after(after(startOf(showWithPulpit()), putInNext("worship"), 0), takeFading(5), 1);
  const Step moved = done(fading, reorderOnLive("worship-cam", Reorder::front()), 2);
  // Both the picture fade and the sound ramp must end. Clearing one alone would leave picture and
  // sound out of step after the cut.
  EXPECT_EQ(moved.state.live.fade, std::nullopt);
  EXPECT_EQ(moved.state.live.ramp, std::nullopt);
  // The saved scene now differs from the scene as it was taken, although Live matches it.
  EXPECT_EQ(moved.events,
            (Events{undoableIn(worshipStack), worshipChanged({}, true), ProgramEvent::nextChanged(),
                    ProgramEvent::liveChanged(std::nullopt, hostAt(2)),
                    ProgramEvent::liveDiffersFromSaved(worship, true)}));
}

// The saved scene loses the layer altogether, while Live keeps it hidden so that its list and
// order stay as they were taken.
TEST(ProgramLiveSceneEdits, RemoveOnLiveRemovesTheSavedLayerAndClearsItOnLive) {
  const CoreState live = worshipLive();
  const CoreState late = after(live, addLateToWorship(), 2);
  struct Case {
    const char* what;
    CoreState state;
    std::string layer;
    std::vector<std::string> saved;
    std::optional<std::vector<bool>> onLive;  // absent: Live stays as it was
  };
  // Worship-cam is the only picture visible on Live, so hiding it brings up worship-hold: true,
  // true, false, false becomes true, false, false, true. Hiding the name leaves a picture on air,
  // and the hold layer stays hidden.
  const std::vector<Case> cases{
      {"the last picture on air",
       live,
       "worship-cam",
       {"worship-name", "pulpit", "worship-hold"},
       std::vector<bool>{true, false, false, true}},
      {"a graphic on air",
       live,
       "worship-name",
       {"worship-cam", "pulpit", "worship-hold"},
       std::vector<bool>{false, true, false, false}},
      {"a layer hidden on Live",
       live,
       "pulpit",
       {"worship-name", "worship-cam", "worship-hold"},
       std::nullopt},
      {"a layer only in the saved scene",
       late,
       "late",
       {"worship-name", "worship-cam", "pulpit", "worship-hold"},
       std::nullopt},
  };
  for (const Case& c : cases) {
    const CoreState removed = after(c.state, removeOnLive(c.layer), 4);
    EXPECT_EQ(savedIDs(removed, "worship"), c.saved) << c.what;
    if (c.onLive) {
      EXPECT_EQ(layerIDs(removed.live.side.composition.layers),
                layerIDs(c.state.live.side.composition.layers))
          << c.what << ": Live keeps the layer, hidden";
      EXPECT_EQ(liveVisibility(removed), *c.onLive) << c.what;
    } else {
      EXPECT_EQ(removed.live, c.state.live) << c.what;
    }
  }

  // Clearing on Live is a cut, ending a running fade; the camera goes off air at once.
  const CoreState fading =
      after(after(startOf(showWithPulpit()), putInNext("worship"), 0), takeFading(5), 1);
  // The empty on-air set is reported in the same step because a cut leaves no outgoing picture. A
  // hold with a fade reports it only when the fade settles.
  const Step removed = done(fading, removeOnLive("worship-cam"), 2);
  EXPECT_EQ(removed.state.live.fade, std::nullopt);
  EXPECT_EQ(removed.events,
            (Events{undoableIn(worshipStack), worshipChanged({LayerID("worship-cam")}, false),
                    ProgramEvent::nextChanged(), ProgramEvent::liveChanged(std::nullopt, hostAt(2)),
                    ProgramEvent::liveDiffersFromSaved(worship, true), ProgramEvent::onAir({})}));
}

// Next refers to a saved scene, so it cannot outlive that scene. Live holds its own copy and stays
// on air even when its saved scene is removed.
TEST(ProgramSceneEdits, RemovingTheSceneInNextEmptiesNext) {
  const CoreState sermonNext = after(worshipLive(), putInNext("sermon"), 2);
  struct Case {
    const char* what;
    CoreState state;
    std::string removed;
    std::optional<SceneID> next;
  };
  // In the last case worship is in Next because the Take left it there, so removing it empties
  // Next as well.
  const std::vector<Case> cases{
      {"the scene in Next", sermonNext, "sermon", std::nullopt},
      {"another scene", sermonNext, "notices", SceneID("sermon")},
      {"the live scene, also in Next", worshipLive(), "worship", std::nullopt},
  };
  for (const Case& c : cases) {
    const Step step = done(c.state, removeScene(c.removed), 5);
    EXPECT_EQ(step.state.next, c.next) << c.what;
    EXPECT_EQ(step.state.nextSince, c.state.nextSince) << c.what << ": left as it was";
    EXPECT_EQ(step.state.live, c.state.live) << c.what << ": Live stays on air";
    Events expected{ProgramEvent::scene({SceneEvent::SceneListChanged{}})};
    // Next is reported only if it changed. Removing sermon gives two events, while removing
    // notices with sermon in Next gives just the change of the scene list.
    if (c.next != c.state.next) expected.push_back(ProgramEvent::nextChanged());
    EXPECT_EQ(step.events, expected) << c.what;
  }

  // With Next empty a cut has nothing to take and gives nothingChanged. Putting the removed scene
  // back in Next gives notFound.
  const CoreState emptied = after(sermonNext, removeScene("sermon"), 5);
  EXPECT_EQ(refusal(emptied, cut(), 6), Refusal::nothingChanged);
  EXPECT_EQ(refusal(emptied, putInNext("sermon"), 6), Refusal::notFound);
}

// With no scene live, the Holding slide itself is the picture on air, so an edit to it goes out at
// once instead of waiting for a Take.
TEST(ProgramSceneEdits, TheHoldingSlideOnAirFollowsEveryEditWhileNoSceneIsLive) {
  const CoreState start = startOf(churchShow());
  const LayerContent photo =
      LayerContent::image({Platform::Url("file:///slides/photo.png"), 1200, 600});
  const Op addPhoto = sceneEdit({SceneOperation::AddToHoldingSlideCase{photo, LayerID("photo")}});
  const CoreState withPhoto = after(start, addPhoto, 1);
  // This fade runs from second 1 to 5. The edit at second 2 interrupts it, and the case checks
  // that the cut ends the fade but not the hold.
  const CoreState heldFading = after(start, hold(SceneTransition::fade(4)), 1);
  const Words greeting{"Good morning", 1, 1, 1, 96};

  const std::vector<std::tuple<const char*, CoreState, Op>> cases{
      {"an image added", start, addPhoto},
      {"the words changed", start,
       sceneEdit({SceneOperation::SetHoldingContentCase{LayerContent::words(greeting),
                                                        LayerID("holding-words")}})},
      {"reset", withPhoto, sceneEdit({SceneOperation::ResetHoldingSlideCase{}})},
      {"an edit undone", withPhoto, sceneEdit({SceneOperation::UndoCase{holdingStack}})},
      {"while holding, with a fade running", heldFading, addPhoto},
  };
  for (const auto& [what, state, operation] : cases) {
    const Step step = done(state, operation, 2);
    const StreamBase::SharedList<Layer>& saved = step.state.scenes.setup.holdingSlide.layers;
    // Proves that the edit took effect. Without this, the next check could pass with an operation
    // that changed neither the saved slide nor Live.
    EXPECT_NE(saved, state.scenes.setup.holdingSlide.layers) << what;
    EXPECT_EQ(step.state.live.side.composition.holdingSlide, saved) << what;
    EXPECT_EQ(step.state.live.fade, std::nullopt) << what << ": on air with a cut";
    EXPECT_EQ(step.state.live.side.holding, state.live.side.holding) << what;
    // Reading the last event of an empty list is undefined, so the test stops here if there is
    // none.
    ASSERT_FALSE(step.events.empty()) << what;
    EXPECT_EQ(step.events.back(), ProgramEvent::liveChanged(std::nullopt, hostAt(2))) << what;
  }
  // The editor's notices come first, then Live's change.
  const LayerID added("photo");
  EXPECT_EQ(
      done(start, addPhoto, 2).events,
      (Events{undoableIn(holdingStack),
              ProgramEvent::scene({SceneEvent::HoldingSlideChanged{{added}, false}}),
              ProgramEvent::scene({SceneEvent::SelectionChanged{holdingStack, {added}, added}}),
              ProgramEvent::liveChanged(std::nullopt, hostAt(2))}));

  // The words layer accepts new words, as in the cases above, but not an image, so its kind of
  // content is fixed. An image has to be added as a layer of its own.
  const Op wordsToImage =
      sceneEdit({SceneOperation::SetHoldingContentCase{photo, LayerID("holding-words")}});
  EXPECT_EQ(refusal(start, wordsToImage, 2), Refusal::invalidValue);
}

// A scene on Live carries the Holding slide layers it was given, so a later edit of the slide
// stays off air even during a hold.
TEST(ProgramSceneEdits, AHeldSceneKeepsTheHoldingSlideItWasHeldWith) {
  const CoreState held = after(worshipLive(), hold(), 2);
  const LayerContent photo =
      LayerContent::image({Platform::Url("file:///slides/photo.png"), 1200, 600});
  const Step edited =
      done(held, sceneEdit({SceneOperation::AddToHoldingSlideCase{photo, LayerID("photo")}}), 3);
  EXPECT_EQ(edited.state.live, held.live);
  // The edit is reported as a difference between Live and the saved setup, with no change of Live.
  EXPECT_EQ(edited.events.back(), ProgramEvent::liveDiffersFromSaved(worship, true));

  // Holding again puts the Holding slide up as it is now.
  const CoreState again = after(after(edited.state, hold(), 4), hold(), 5);
  EXPECT_EQ(again.live.side.composition.holdingSlide,
            edited.state.scenes.setup.holdingSlide.layers);
}

}  // namespace
