/*
 * Pins the operations that change what is on air or depend on it: showing and clearing layers,
 * hold, music break, live sound, page turns, input changes and the next service. Most tests begin
 * with withLive, step on with after or done, or expect a refusal. Operations return a new state,
 * so one start state serves several branches. Live holds its own copy of the scene taken, which is
 * why many tests edit the saved scene afterwards and then check what reaches the copy. Layer lists
 * run front to back, and so do the visibility lists compared here.
 */
#include <gtest/gtest.h>

#include <limits>

#include "SceneCore/Program/ProgramFixtures.h"

namespace {

using namespace ProgramFixtures;
using StreamBase::MixPlan;

TEST(ProgramShowNow, BringsAClearedLayerBackAsTheSavedSceneHasItNow) {
  // The three flags stand for the lower third, the camera and the Holding slide layer, in that
  // order.
  CoreState cleared = after(withLive("worship"), clear("worship-cam"), 2);
  EXPECT_EQ(liveVisibility(cleared), (std::vector<bool>{true, false, true}))
      << "clearing the last picture shows the scene's Holding slide layer";
  // The edit comes after the take, so box, fit, crop and see-through reach Live only through
  // showNow. The name is changed too, to show that it does not follow.
  editSaved(cleared, "worship", [](std::vector<Layer>& layers) {
    layers[1].box = Box(0.5, 0.5, 0.5, 0.5);
    layers[1].fit = StreamBase::Fit::fill;
    layers[1].crop = StreamBase::Crop(0.1, 0.1, 0, 0);
    layers[1].seeThroughBlack = true;
    layers[1].name = "Pulpit";
  });
  const CoreState shown = after(cleared, showNow("worship-cam", SceneTransition::fade(1)), 3);
  const Layer& camera = shown.live.side.composition.layers[1];
  EXPECT_TRUE(camera.visible);
  EXPECT_EQ(camera.box, Box(0.5, 0.5, 0.5, 0.5));
  EXPECT_EQ(camera.fit, StreamBase::Fit::fill);
  EXPECT_EQ(camera.crop, StreamBase::Crop(0.1, 0.1, 0, 0));
  EXPECT_EQ(camera.seeThroughBlack, true);
  EXPECT_EQ(camera.name, std::nullopt) << "the name stays as it went on air";
  EXPECT_EQ(liveVisibility(shown), (std::vector<bool>{true, true, false}))
      << "the picture in front of the Holding slide layer hides it";
  EXPECT_EQ(shown.live.fade->seconds, 1);
}

TEST(ProgramShowNow, PutsALayerAddedAfterTheTakeInFrontOfItsNearestNeighbourOnLive) {
  CoreState state = withLive("worship");
  // The saved list ends up as top-message, worship-name, added, saved-only, worship-cam,
  // worship-hold. The layers already on Live do not change.
  editSaved(state, "worship", [](std::vector<Layer>& layers) {
    layers.insert(layers.begin() + 1, hidden(picture("added", "camB")));
    layers.insert(layers.begin() + 2, picture("saved-only", "camC"));
    layers.insert(layers.begin(), graphic("top-message", GraphicKind::message));
  });
  // The search for a neighbour goes backwards in depth from the added layer: saved-only is not on
  // Live and is passed over, worship-cam is, so the layer lands directly in front of it. It is
  // shown although the saved layer is hidden.
  const CoreState added = after(state, showNow("added"), 2);
  EXPECT_EQ(layerIDs(added.live.side.composition.layers),
            (std::vector<std::string>{"worship-name", "added", "worship-cam", "worship-hold"}));
  EXPECT_TRUE(added.live.side.composition.layers[1].visible);

  // No layer behind it in the scene is on Live: it goes to the back.
  CoreState alone = state;
  // Neither worship-cam nor worship-hold is on Live now, so worship-name finds no neighbour and
  // goes behind the unrelated countdown.
  alone.live.side.composition.layers = {graphic("other", GraphicKind::countdown)};
  EXPECT_EQ(layerIDs(after(alone, showNow("worship-name"), 2).live.side.composition.layers),
            (std::vector<std::string>{"other", "worship-name"}));
}

TEST(ProgramShowNow, ShowsAtMostFourPictures) {
  CoreState state = withLive("worship");
  // Four hidden pictures join the visible camera, five in all. Inserting each at index 1 leaves
  // them in the order p5, p4, p3, p2.
  editSaved(state, "worship", [](std::vector<Layer>& layers) {
    for (const char* id : {"p2", "p3", "p4", "p5"}) {
      layers.insert(layers.begin() + 1, hidden(picture(id, std::string("cam-") + id)));
    }
  });
  // Live gets the same list, so the hidden pictures are already on air as layers and showNow only
  // has to make them visible.
  state.live.side.composition.layers = state.scenes.setup.scene(SceneID("worship"))->layers;
  state = after(state, showNow("p2"), 2);
  state = after(state, showNow("p3"), 2);
  // The camera, p2, p3 and p4 make four. Showing p5 would be the fifth and is refused rather than
  // pushing another picture out.
  const CoreState four = after(state, showNow("p4"), 2);
  EXPECT_EQ(seenPictures(four.live.side.composition.layers), 4);
  EXPECT_EQ(refusal(four, showNow("p5"), 3), Refusal::tooManyPictures);
  EXPECT_EQ(sentence(Refusal::tooManyPictures),
            "A scene shows at most 4 pictures. Hide one first.");
}

TEST(ProgramShowNow, PutsTheSavedScenesTextsOnAirAndEndsAHold) {
  CoreState state = withLive("worship");
  state.scenes.setup.scenes.edit([](std::vector<Scene>& scenes) {
    scenes[0].graphics.lowerThird = LowerThird{"Ben Ode", "Elder", std::nullopt};
  });
  // Showing a single layer also brings over the scene's current texts, so the renamed lower third
  // appears though it was visible before.
  const CoreState renamed = after(state, showNow("worship-name"), 2);
  EXPECT_EQ(renamed.live.side.composition.graphics.lowerThird->name, "Ben Ode");

  const CoreState held = after(withLive("worship"), hold(), 2);
  // The camera was already visible before the hold. Ending the hold is a change in itself, so this
  // is not refused as nothingChanged.
  const CoreState back = after(held, showNow("worship-cam"), 3);
  EXPECT_FALSE(back.live.side.holding);
}

TEST(ProgramShowNow, AddsTheRevisionOfANewSourceAndKeepsThoseOnAir) {
  // After these two changes both cameras stand at revision 1, but Live was taken with camera A at
  // 0. Showing a layer of camera B adds B at 1 and must not move A, whose picture on air would
  // otherwise switch revision.
  CoreState state = after(withLive("worship"), inputChanged("camA"), 2);
  state = after(state, inputChanged("camB"), 2);
  editSaved(state, "worship", [](std::vector<Layer>& layers) {
    layers.insert(layers.begin(), picture("b", "camB"));
  });
  const CoreState shown = after(state, showNow("b"), 3);
  const std::map<SourceID, std::int64_t> revisions{{SourceID("camA"), 0}, {SourceID("camB"), 1}};
  EXPECT_EQ(shown.live.side.composition.revisions, revisions);
}

// Where two refusals could apply, the earlier check wins. An already visible layer shown with a
// fade of -1 gives nothingChanged, so the style is looked at only once there is something to
// change.
TEST(ProgramShowNow, RefusesInTheOrderOfItsChecks) {
  const CoreState live = withLive("worship");
  const SceneTransition invalid = SceneTransition::fade(-1);
  CoreState sceneGone = live;
  // The first scene is worship. Live goes on showing it, but showNow needs the saved scene and
  // finds none.
  sceneGone.scenes.setup.scenes.edit([](auto& scenes) { scenes.erase(scenes.begin()); });
  // With the lower third cleared, showing it would be a real change, so the invalid style is what
  // gets refused.
  CoreState hiddenOnAir = after(live, clear("worship-name"), 2);

  const std::vector<std::tuple<const char*, CoreState, ProgramOperation, Refusal>> cases{
      {"no scene on air", startOf(churchShow()), showNow("worship-cam"), Refusal::notFound},
      {"the live scene is gone", sceneGone, showNow("worship-cam"), Refusal::notFound},
      {"a layer in neither", live, showNow("nowhere"), Refusal::notFound},
      {"already shown", live, showNow("worship-cam", invalid), Refusal::nothingChanged},
      {"a change with an invalid style", hiddenOnAir, showNow("worship-name", invalid),
       Refusal::invalidValue},
  };
  for (const auto& [what, state, operation, expected] : cases) {
    EXPECT_EQ(refusal(state, operation, 3), expected) << what;
  }
}

TEST(ProgramClear, HidesOneLayerAndBringsTheHoldingSlideLayerUpWhenNoPictureIsLeft) {
  const CoreState live = withLive("worship");
  EXPECT_EQ(refusal(live, clear("nowhere"), 2), Refusal::notFound);
  const Step cleared = done(live, clear("worship-cam"), 2);
  EXPECT_EQ(liveVisibility(cleared.state), (std::vector<bool>{true, false, true}));
  // A clear takes effect at once, without a fade.
  EXPECT_EQ(cleared.state.live.fade, std::nullopt);
  // With no picture left the Holding slide layer is raised again as part of the same step, so the
  // result equals the start and counts as no change.
  EXPECT_EQ(refusal(cleared.state, clear("worship-hold"), 3), Refusal::nothingChanged)
      << "the Holding slide layer comes straight back up";

  // Clearing the Holding slide layer while holding ends the hold and leaves the layer alone.
  const CoreState held = after(live, hold(), 2);
  const CoreState released = after(held, clear("worship-hold"), 3);
  EXPECT_FALSE(released.live.side.holding);
  EXPECT_EQ(liveVisibility(released), liveVisibility(live));
}

TEST(ProgramClear, ClearingGraphicsHidesTheTopLevelGraphicsOnly) {
  CoreState live = withLive("worship");
  live.live.side.composition.layers.edit([](auto& layers) {
    // The group is added last, behind the Holding slide layer. Its inner graphic stays visible,
    // and since it does not count, a second ClearGraphics finds nothing to do.
    layers.push_back(group("set", {graphic("inner", GraphicKind::message)}));
  });
  const CoreState cleared = after(live, ProgramOperation{ProgramOperation::ClearGraphicsCase{}}, 2);
  EXPECT_EQ(liveVisibility(cleared), (std::vector<bool>{false, true, false, true}));
  const auto& inner = cleared.live.side.composition.layers[3].content.as<LayerContent::GroupCase>();
  EXPECT_TRUE(inner->children[0].visible);
  EXPECT_EQ(refusal(cleared, ProgramOperation{ProgramOperation::ClearGraphicsCase{}}, 3),
            Refusal::nothingChanged);
}

TEST(ProgramHold, HoldsOnTheHoldingSlideAsItIsNow) {
  CoreState live = withLive("worship");
  // The slide changes after the take. Hold copies it as it is at that moment, and releasing the
  // hold leaves the copy on the live side.
  live.scenes.setup.holdingSlide.layers = {image("photo")};
  // A fade of 0 seconds is invalid, not another way to write a cut.
  EXPECT_EQ(refusal(live, hold(SceneTransition::fade(0)), 2), Refusal::invalidValue);
  const CoreState held = after(live, hold(SceneTransition::fade(2)), 2);
  EXPECT_TRUE(held.live.side.holding);
  EXPECT_EQ(held.live.side.composition.holdingSlide, live.scenes.setup.holdingSlide.layers);
  EXPECT_EQ(held.live.ramp, (MixPlan::Ramp{hostAt(2), 2}));

  const CoreState released = after(held, hold(), 3);
  EXPECT_FALSE(released.live.side.holding);
  EXPECT_EQ(released.live.side.composition.holdingSlide, live.scenes.setup.holdingSlide.layers);

  const CoreState inBreak = after(live, musicBreak(), 2);
  EXPECT_EQ(refusal(inBreak, hold(), 3), Refusal::musicBreakOn);
  // The running break is checked before the style, so an invalid fade still reports musicBreakOn.
  EXPECT_EQ(refusal(inBreak, hold(SceneTransition::fade(0)), 3), Refusal::musicBreakOn);
}

// The flag in MusicBreak records whether the break raised the hold itself. When true, ending the
// break also ends the hold; when false, the hold was up before and stays. Without it, the end of a
// break would uncover a picture the operator had put on hold.
TEST(ProgramMusicBreak, OwnsTheHoldItRaisesAndRidesOnOneAlreadyUp) {
  const CoreState live = withLive("worship");
  EXPECT_EQ(refusal(live, musicBreak(SceneTransition::fade(-2)), 2), Refusal::invalidValue);

  const CoreState raised = after(live, musicBreak(SceneTransition::fade(2)), 2);
  EXPECT_TRUE(raised.live.side.holding);
  EXPECT_EQ(raised.live.musicBreak, Live::MusicBreak{true});
  EXPECT_EQ(raised.live.fade->seconds, 2);
  const CoreState lowered = after(raised, musicBreak(SceneTransition::fade(1)), 5);
  EXPECT_FALSE(lowered.live.side.holding);
  EXPECT_EQ(lowered.live.musicBreak, std::nullopt);
  EXPECT_EQ(lowered.live.fade->seconds, 1);

  const CoreState held = after(live, hold(), 2);
  // The side is already holding, so nothing on the picture changes and only the sound ramps, from
  // 3 for 3 seconds.
  const CoreState riding = after(held, musicBreak(SceneTransition::fade(3)), 3);
  EXPECT_EQ(riding.live.side, held.live.side) << "the picture stays";
  EXPECT_EQ(riding.live.musicBreak, Live::MusicBreak{false});
  EXPECT_EQ(riding.live.ramp, (MixPlan::Ramp{hostAt(3), 3}));
  const CoreState over = after(riding, musicBreak(), 4);
  EXPECT_TRUE(over.live.side.holding) << "the hold was there before the break";
  EXPECT_EQ(over.live.musicBreak, std::nullopt);
  EXPECT_EQ(over.live.ramp, std::nullopt);

  // A Take ends the break; so does any change that puts a side without the Holding slide up.
  const CoreState next = after(raised, putInNext("sermon"), 3);
  EXPECT_EQ(after(next, takeFading(1), 4).live.musicBreak, std::nullopt);
  // Clearing the Holding slide layer during a hold ends the hold, and the break riding on it ends
  // too.
  EXPECT_EQ(after(riding, clear("worship-hold"), 4).live.musicBreak, std::nullopt);
}

TEST(ProgramLiveSound, KeepsOneSettingPerSourceInSourceOrder) {
  const CoreState live = withLive("worship");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double level : {-0.1, std::numeric_limits<double>::infinity(), nan}) {
    EXPECT_EQ(refusal(live, liveSound({SourceID("mic"), true, level}), 2), Refusal::invalidValue)
        << level;
  }
  CoreState state = after(live, liveSound({SourceID("organ"), true, 0.5}), 2);
  state = after(state, liveSound({SourceID("mic"), false, {}}), 2);
  // A new setting replaces the whole earlier one for its source. The organ was switched on at 0.5;
  // this one has only a level, so the switch is dropped and not kept.
  state = after(state, liveSound({SourceID("organ"), {}, 0.7}), 2);
  // The order is by source, not by time: mic stands before organ although organ was set first.
  EXPECT_EQ(state.live.sound,
            (std::vector<SourceSound>{{SourceID("mic"), false, {}}, {SourceID("organ"), {}, 0.7}}));
  EXPECT_EQ(refusal(state, liveSound({SourceID("mic"), false, {}}), 3), Refusal::nothingChanged);
  // A setting with neither switch nor level removes the source's entry, so the override is gone
  // and not kept as an empty one.
  state = after(state, liveSound({SourceID("mic"), {}, {}}), 3);
  EXPECT_EQ(state.live.sound, (std::vector<SourceSound>{{SourceID("organ"), {}, 0.7}}));
  EXPECT_TRUE(after(after(state, putInNext("sermon"), 4), cut(), 4).live.sound.empty());
}

TEST(ProgramTurnPage, StaysWithinTheSermonSlides) {
  const CoreState sermon = withLive("sermon");
  const std::int64_t most = std::numeric_limits<std::int64_t>::max();
  const std::int64_t least = std::numeric_limits<std::int64_t>::min();
  // Each row is start page, step and resulting page, with pages counted from 0 and 2 as the last.
  // A step of 5 from 0 stops at 2 and one of -100 from 2 stops at 0. For the largest step from
  // page 1 a plain sum would overflow, so the limit has to be applied without relying on that sum.
  const std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> cases{
      {0, 1, 1}, {0, 5, 2}, {2, -100, 0}, {1, most, 2}, {2, least, 0}, {1, -1, 0}};
  for (const auto& [from, by, to] : cases) {
    CoreState state = sermon;
    state.sermonPage = from;
    EXPECT_EQ(after(state, turnPage(by), 2).sermonPage, to) << from << " by " << by;
  }
  CoreState last = sermon;
  last.sermonPage = 2;
  // A step stopped at the end leaves the page where it was and is refused, like a step of 0.
  // Without slides or pages on air the refusal is notFound.
  EXPECT_EQ(refusal(last, turnPage(1), 2), Refusal::nothingChanged);
  EXPECT_EQ(refusal(sermon, turnPage(0), 2), Refusal::nothingChanged);
  EXPECT_EQ(refusal(withLive("worship"), turnPage(1), 2), Refusal::notFound);
  CoreState noPages = sermon;
  noPages.live.side.composition.graphics.sermonSlides = SermonSlides{};
  EXPECT_EQ(refusal(noPages, turnPage(1), 2), Refusal::notFound);
}

TEST(ProgramInputs, ANewRevisionReachesWhatIsTakenLaterButNotWhatIsOnAir) {
  // The change raises the current revision to 1, while the live composition keeps the 0 it was
  // taken with. Next is worked out afresh and sees 1.
  const CoreState live = after(withLive("worship"), inputChanged("camA"), 2);
  EXPECT_EQ(live.revisions.at(SourceID("camA")), 1);
  EXPECT_EQ(live.live.side.composition.revision(SourceID("camA")), 0);
  EXPECT_EQ(live.nextComposition()->revision(SourceID("camA")), 1);
  // No putInNext is needed here, because Next is still filled after the take that put the scene on
  // air.
  EXPECT_EQ(after(live, cut(), 3).live.onAir(), std::unordered_set<InputKey>{key("camA", 1)});
}

TEST(ProgramInputs, ARemovedSourceIsHiddenOnLiveAtOnceAndInEveryLaterTake) {
  const CoreState live = after(withLive("worship"), putInNext("notices"), 1);
  const Step removed = done(live, inputRemoved("camA"), 2);
  EXPECT_EQ(liveVisibility(removed.state), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(removed.state.removed, std::set<SourceID>{SourceID("camA")});
  // Camera A was the only input on air, so the set reported after its removal is empty.
  EXPECT_EQ(removed.events,
            (std::vector<ProgramEvent>{ProgramEvent::liveChanged(std::nullopt, hostAt(2)),
                                       ProgramEvent::onAir({})}));
  EXPECT_EQ(refusal(removed.state, inputRemoved("camA"), 3), Refusal::nothingChanged);
  EXPECT_EQ(removed.state.scenes, live.scenes) << "saved scenes keep their layers";

  // Removing a source that is not on Live is accepted, but leaves Live as it was and raises no
  // event.
  const Step elsewhere = done(live, inputRemoved("camZ"), 2);
  EXPECT_EQ(elsewhere.state.live, live.live);
  EXPECT_TRUE(elsewhere.events.empty());

  // The removed camera is hidden in the scene taken now, so the Holding slide layer of that scene
  // shows. The lower third from worship stays on air in front of the new layers.
  const CoreState notices = after(removed.state, cut(), 4);
  EXPECT_EQ(
      layerIDs(notices.live.side.composition.layers),
      (std::vector<std::string>{"worship-name", "notices-message", "notices-cam", "notices-hold"}));
  EXPECT_EQ(liveVisibility(notices), (std::vector<bool>{true, true, false, true}));
}

TEST(ProgramNextService, PutsTheFirstSceneInNextAndLeavesLiveAlone) {
  const ProgramOperation nextService{ProgramOperation::NextServiceCase{}};
  // Live is holding and Next names another scene, so the comparison below proves that the hold
  // survives as well.
  const CoreState live = after(after(withLive("notices"), hold(), 2), putInNext("sermon"), 3);
  const Step next = done(live, nextService, 4);
  EXPECT_EQ(next.state.next, SceneID("worship"));
  EXPECT_EQ(next.state.nextSince, at(4));
  EXPECT_EQ(next.state.live, live.live);
  // With the first scene already in Next there is nothing to change; a show without scenes gives
  // notFound instead.
  EXPECT_EQ(refusal(next.state, nextService, 5), Refusal::nothingChanged);
  EXPECT_EQ(refusal(startOf(SceneSetup{}), nextService, 5), Refusal::notFound);
}

// The camera layer exists in the saved show, but these operations look at Live only, so before the
// first take they find nothing.
TEST(ProgramLiveSceneEdits, NeedASceneOnAir) {
  const CoreState start = startOf(churchShow());
  const LayerID camera("worship-cam");
  const std::vector<ProgramOperation> operations{
      {ProgramOperation::EyeOnLiveCase{camera, false}},
      {ProgramOperation::QueueCase{camera}},
      {ProgramOperation::ReorderOnLiveCase{camera, Reorder::front()}},
      {ProgramOperation::RemoveOnLiveCase{camera}},
  };
  for (const ProgramOperation& operation : operations) {
    EXPECT_EQ(refusal(start, operation, 1), Refusal::notFound)
        << StreamBase::encodeJsonText(operation);
  }
}

}  // namespace
