/*
 * Follows scenes from Next onto Live. A test starts a show, puts a scene in Next, takes it with a
 * fade or a cut, and may later settle the finished fade. The helper after returns the new state,
 * done returns the whole step with its events, and refusal returns the reason an action was turned
 * down. Each action carries its own second, so the order and spacing of those numbers decide
 * whether a fade is still running. The tests rely on churchShow keeping worship, sermon and
 * notices at indexes 0, 1 and 2.
 */
#include <gtest/gtest.h>

#include <limits>

#include "SceneCore/Program/ProgramFixtures.h"

namespace {

using namespace ProgramFixtures;
using StreamBase::MixPlan;

// A cut as the operator's style for take. It still waits for a running fade and gives way to the
// scene's own transition, whereas the cut() action does neither.
const SceneTransition aCut = SceneTransition::cut();

CoreState withNext(const std::string& scene, SceneSetup show = churchShow()) {
  return after(startOf(std::move(show)), putInNext(scene), 0);
}

// Goes on air by cut at second 1, so no fade is left running and a test can act from second 2
// onwards.
CoreState live(const std::string& scene, SceneSetup show = churchShow()) {
  return after(withNext(scene, std::move(show)), cut(), 1);
}

// Finds the scene by id; an id that matches nothing leaves the show unchanged.
SceneSetup withTransition(const std::string& scene, SceneTransition transition) {
  SceneSetup show = churchShow();
  show.scenes.edit([&](std::vector<Scene>& scenes) {
    for (Scene& each : scenes) {
      if (each.id == SceneID(scene)) each.transition = transition;
    }
  });
  return show;
}

TEST(ProgramTake, FadesFromTheSideThatWasOnAir) {
  const CoreState before = withNext("worship");
  const Step taken = done(before, takeFading(1.5), 10);
  const Live& onAir = taken.state.live;
  // Nothing is carried over from the Holding slide, so what is on air equals the saved scene
  // exactly.
  EXPECT_EQ(onAir.side.composition, *before.composition(SceneID("worship")));
  ASSERT_TRUE(onAir.fade.has_value());
  EXPECT_EQ(onAir.fade->from, before.live.side);
  EXPECT_EQ(onAir.fade->start, hostAt(10));
  EXPECT_EQ(onAir.fade->seconds, 1.5);
  EXPECT_EQ(onAir.ramp, (MixPlan::Ramp{hostAt(10), 1.5}));
  EXPECT_EQ(onAir.taken, *before.scenes.setup.scene(SceneID("worship")));
  EXPECT_EQ(taken.state.next, SceneID("worship")) << "a Take leaves Next as it was";
  EXPECT_EQ(taken.state.nextSince, at(0));
  EXPECT_EQ(onAir.side.slideshowStart, hostAt(0)) << "taken from the Holding slide";
}

TEST(ProgramTake, WaitsForARunningFadeButTheCutDoesNot) {
  // Despite the name nothing fades yet: worship is live after a cut and sermon waits in Next. The
  // fade to sermon starts at 10 in the next statement and ends at 12.
  const CoreState fading = after(live("worship"), putInNext("sermon"), 2);
  const CoreState fadingToSermon =
      after(after(fading, takeFading(2), 10), putInNext("notices"), 10);
  EXPECT_EQ(refusal(fadingToSermon, takeFading(1), 11), Refusal::fading);
  // A cut style does not get past the wait, even a thousandth of a second before the end.
  EXPECT_EQ(refusal(fadingToSermon, take(aCut), 11.999), Refusal::fading);
  // At exactly 12 the next take goes through, although the finished fade was never settled.
  EXPECT_TRUE(done(fadingToSermon, takeFading(1), 12).state.live.fade.has_value());

  const CoreState cutIn = after(fadingToSermon, cut(), 11);
  EXPECT_EQ(cutIn.live.fade, std::nullopt);
  EXPECT_EQ(cutIn.live.ramp, std::nullopt);
  EXPECT_EQ(cutIn.live.side.composition.scene, SceneID("notices"));
}

TEST(ProgramTake, RefusesStylesAndNextScenesItCannotUse) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // NaN needs its own case because comparing it with anything is false, so a test for "zero or
  // less" alone would let it pass.
  for (double seconds : {0.0, -1.0, infinity, nan}) {
    EXPECT_EQ(refusal(withNext("worship"), takeFading(seconds), 1), Refusal::invalidValue)
        << seconds;
    // The operator asks for a cut, but the scene's own fade wins, and so its bad length is what
    // gets refused.
    EXPECT_EQ(
        refusal(withNext("worship", withTransition("worship", SceneTransition::fade(seconds))),
                take(aCut), 1),
        Refusal::invalidValue)
        << "the scene's own fade of " << seconds;
  }
  // The Cut does not use the scene's transition, so a length of 0 there does not stop it.
  EXPECT_TRUE(
      done(withNext("worship", withTransition("worship", SceneTransition::fade(0))), cut(), 1)
          .state.live.side.composition.scene.has_value());

  const CoreState empty = startOf(churchShow());
  EXPECT_EQ(refusal(empty, takeFading(1), 1), Refusal::nothingChanged);
  EXPECT_EQ(refusal(empty, cut(), 1), Refusal::nothingChanged);
  // The fade runs from 0 to 2 and Next is empty, so at second 1 two reasons to refuse apply, and
  // the test fixes which one is given.
  const CoreState fadingWithoutNext =
      after(after(withNext("worship"), takeFading(2), 0), emptyNext(), 0);
  EXPECT_EQ(refusal(fadingWithoutNext, takeFading(1), 1), Refusal::nothingChanged)
      << "an empty Next is checked before the fade";
  EXPECT_EQ(sentence(Refusal::nothingChanged), "Nothing to change.");
}

TEST(ProgramTake, TheScenesOwnTransitionWinsOverTheOperatorsStyle) {
  // The scene's fade of 2 seconds replaces both an operator's cut and an operator's fade of 7.
  // Only the cut() action gets through without a fade.
  const CoreState next = withNext("worship", withTransition("worship", SceneTransition::fade(2)));
  const CoreState taken = after(next, take(aCut), 5);
  ASSERT_TRUE(taken.live.fade.has_value());
  EXPECT_EQ(taken.live.fade->seconds, 2);
  EXPECT_EQ(after(next, takeFading(7), 5).live.fade->seconds, 2);
  EXPECT_EQ(after(next, cut(), 5).live.fade, std::nullopt);

  const CoreState ownCut = withNext("worship", withTransition("worship", aCut));
  EXPECT_EQ(after(ownCut, takeFading(7), 5).live.fade, std::nullopt);
}

TEST(ProgramTake, TakingWhatIsAlreadyOnAirChangesNothingUnlessTheProgramHolds) {
  // A Take leaves Next as it was, so worship is now both on air and in Next.
  const CoreState onAir = live("worship");
  EXPECT_EQ(refusal(onAir, takeFading(1), 2), Refusal::nothingChanged);
  EXPECT_EQ(refusal(onAir, cut(), 2), Refusal::nothingChanged);

  const CoreState held = after(onAir, hold(), 2);
  const CoreState back = after(held, takeFading(1), 3);
  EXPECT_FALSE(back.live.side.holding);
  // The fade starts from the held side, so the slide shown during the hold is what fades out.
  EXPECT_EQ(back.live.fade->from, held.live.side);

  // The Cut goes through whenever something changes: a fade, an on-air sound setting, a
  // music break, or the saved scene it refreshes.
  const std::vector<CoreState> changed{
      after(after(startOf(churchShow()), putInNext("worship"), 0), takeFading(5), 1),
      after(onAir, liveSound({SourceID("mic"), false, {}}), 2),
      after(onAir, musicBreak(), 2),
  };
  // Each state has worship both live and in Next, so the cut has no new scene to bring, only
  // something to clear. The first state fades from 1 to 6, and the cut at 3 falls inside that.
  for (const CoreState& state : changed) {
    const CoreState cutAgain = after(state, cut(), 3);
    EXPECT_EQ(cutAgain.live.fade, std::nullopt);
    EXPECT_TRUE(cutAgain.live.sound.empty());
    EXPECT_EQ(cutAgain.live.musicBreak, std::nullopt);
    EXPECT_FALSE(cutAgain.live.side.holding);
  }
  // The new name goes into the saved setup alone; Live keeps the scene as it was taken until the
  // cut replaces it.
  CoreState renamed = onAir;
  renamed.scenes.setup.scenes.edit([](auto& scenes) { scenes[0].name = "Songs"; });
  EXPECT_EQ(after(renamed, cut(), 3).live.taken->name, "Songs");
}

// Gives the sermon its own lower third as first layer, shown or hidden, together with the text
// that belongs to it.
SceneSetup withSermonLowerThird(bool visible) {
  SceneSetup show = churchShow();
  show.scenes.edit([&](std::vector<Scene>& scenes) {
    Layer own = graphic("sermon-name", GraphicKind::lowerThird);
    own.visible = visible;
    scenes[1].layers.edit([&](auto& layers) { layers.insert(layers.begin(), own); });
    scenes[1].graphics.lowerThird = LowerThird{"Ben Ode", "Preacher", std::nullopt};
  });
  return show;
}

TEST(ProgramTake, CarriesVisibleStickyGraphicsTheNextSceneHasNoLayerFor) {
  const CoreState onAir = after(live("worship"), putInNext("sermon"), 2);
  const CoreState taken = after(onAir, cut(), 3);
  const Composition& shown = taken.live.side.composition;
  // The carried layer goes in front of the sermon's own three layers.
  EXPECT_EQ(layerIDs(shown.layers), (std::vector<std::string>{"worship-name", "sermon-slides",
                                                              "sermon-cam", "sermon-hold"}));
  // The sermon has no lower third of its own, so the text must travel with the carried layer.
  EXPECT_EQ(shown.graphics.lowerThird, (LowerThird{"Anna Berg", "Pastor", std::nullopt}));
  EXPECT_EQ(taken.live.carried, std::set<LayerID>{LayerID("worship-name")});
  EXPECT_EQ(taken.live.taken->layers.size(), 3u) << "the saved scene, without what was carried";

  // A layer of the same kind in the next scene, even a hidden one, stops the carry.
  for (bool visible : {true, false}) {
    const CoreState own = after(
        after(live("worship", withSermonLowerThird(visible)), putInNext("sermon"), 2), cut(), 3);
    EXPECT_TRUE(own.live.carried.empty());
    EXPECT_EQ(own.live.side.composition.graphics.lowerThird->name, "Ben Ode");
  }

  // Hidden sticky graphics and sticky pictures stay behind.
  SceneSetup show = churchShow();
  show.scenes.edit([](std::vector<Scene>& scenes) {
    // Layer 0 is the sticky lower third, now hidden, and layer 1 is the camera picture, now
    // sticky. Neither meets all the conditions for a carry.
    scenes[0].layers.edit([](auto& layers) {
      layers[0].visible = false;
      layers[1].sticky = true;
    });
  });
  const CoreState none = after(after(live("worship", show), putInNext("sermon"), 2), cut(), 3);
  EXPECT_TRUE(none.live.carried.empty());
  EXPECT_EQ(none.live.side.composition.layers.size(), 3u);
}

TEST(ProgramTake, CarriedGraphicsKeepTheirOrderAmongThemselves) {
  SceneSetup show = churchShow();
  show.scenes.edit([](std::vector<Scene>& scenes) {
    scenes[0].layers.edit([](auto& layers) {
      // Placed straight after the lower third, so worship now has two sticky graphics whose order
      // can be checked.
      layers.insert(layers.begin() + 1, sticky(graphic("worship-message", GraphicKind::message)));
    });
    scenes[0].graphics.message = Message{"Welcome", "", std::nullopt};
  });
  const CoreState taken = after(after(live("worship", show), putInNext("sermon"), 2), cut(), 3);
  // Both land in front in the order they had in worship. Inserting them at the front one by one
  // would have turned them round.
  EXPECT_EQ(layerIDs(taken.live.side.composition.layers),
            (std::vector<std::string>{"worship-name", "worship-message", "sermon-slides",
                                      "sermon-cam", "sermon-hold"}));
  EXPECT_EQ(taken.live.side.composition.graphics.message->heading, "Welcome");
}

TEST(ProgramTake, ASceneWhoseCamerasAreAllRemovedShowsItsHoldingSlideLayer) {
  // The camera goes before worship is even in Next, so the state has to remember the removal until
  // the take at second 2.
  const CoreState removed = after(startOf(churchShow()), inputRemoved("camA"), 0);
  const CoreState taken = after(after(removed, putInNext("worship"), 1), cut(), 2);
  const StreamBase::SharedList<Layer>& shown = taken.live.side.composition.layers;
  // In worship, index 1 is the camera picture and index 2 the holding layer. Their flags change
  // places, and no input remains on air.
  EXPECT_FALSE(shown[1].visible);
  EXPECT_TRUE(shown[2].visible);
  EXPECT_TRUE(taken.live.onAir().empty());
}

TEST(ProgramTake, ResetsTheSermonPageOnlyWhenTheSlidesChange) {
  // Putting another scene in Next must not touch the page; it goes back to 0 only with the cut.
  const CoreState sermon = after(after(live("sermon"), turnPage(2), 2), putInNext("notices"), 2);
  EXPECT_EQ(sermon.sermonPage, 2);
  EXPECT_EQ(after(sermon, cut(), 3).sermonPage, 0);

  // The same slides in another scene keep the page; so does a sticky slides layer carried.
  SceneSetup show = churchShow();
  show.scenes.edit([](std::vector<Scene>& scenes) {
    // Notices gets the very slides the sermon has, so the take brings no change of slides.
    scenes[2].graphics.sermonSlides = scenes[1].graphics.sermonSlides;
  });
  const CoreState same =
      after(after(after(live("sermon", show), turnPage(2), 2), putInNext("notices"), 2), cut(), 3);
  EXPECT_EQ(same.sermonPage, 2);

  show = churchShow();
  show.scenes.edit([](std::vector<Scene>& scenes) {
    // The sermon's first layer holds its slides. Once sticky, it is carried into notices and the
    // open page has to stay with it.
    scenes[1].layers.edit([](auto& layers) { layers[0].sticky = true; });
  });
  const CoreState carried =
      after(after(after(live("sermon", show), turnPage(1), 2), putInNext("notices"), 2), cut(), 3);
  EXPECT_EQ(carried.live.carried, std::set<LayerID>{LayerID("sermon-slides")});
  EXPECT_EQ(carried.sermonPage, 1);
}

TEST(ProgramTake, PutsScenesInNextAndEmptiesIt) {
  const CoreState start = startOf(churchShow());
  EXPECT_EQ(refusal(start, putInNext("gone"), 1), Refusal::notFound);
  EXPECT_EQ(refusal(start, emptyNext(), 1), Refusal::nothingChanged);

  const Step first = done(start, putInNext("worship"), 3);
  EXPECT_EQ(first.state.next, SceneID("worship"));
  EXPECT_EQ(first.state.nextSince, at(3));
  EXPECT_EQ(first.events, std::vector<ProgramEvent>{ProgramEvent::nextChanged()});
  // Refused rather than repeated, so nextSince stays at 3.
  EXPECT_EQ(refusal(first.state, putInNext("worship"), 4), Refusal::nothingChanged);

  const CoreState emptied = after(first.state, emptyNext(), 5);
  EXPECT_EQ(emptied.next, std::nullopt);
  // Emptying Next counts as a change too and moves the time.
  EXPECT_EQ(emptied.nextSince, at(5));
}

TEST(ProgramTake, SettlesOnceTheFadeHasRunOut) {
  const CoreState fading = after(withNext("worship"), takeFading(2), 10);
  // The fade starts at 10 and lasts 2 seconds, so at 11.99 there is nothing to settle.
  EXPECT_EQ(fading.settled(hostAt(11.99)), std::nullopt);
  EXPECT_EQ(startOf(churchShow()).settled(hostAt(50)), std::nullopt) << "no fade";

  // Settling late, at 30, must give the same result as settling at the exact end, 12.
  for (double seconds : {12.0, 30.0}) {
    const auto settled = fading.settled(hostAt(seconds));
    ASSERT_TRUE(settled.has_value());
    EXPECT_EQ(settled->state.live.fade, std::nullopt);
    EXPECT_EQ(settled->state.live.ramp, std::nullopt);
    EXPECT_EQ(settled->state.live.side, fading.live.side);
    EXPECT_TRUE(settled->events.empty()) << "the Holding slide put no input on air";
    EXPECT_EQ(settled->state.settled(hostAt(seconds + 1)), std::nullopt) << "settled twice";
  }

  // The side fading out drew camera A; the side fading in draws camera B.
  const CoreState toSermon =
      after(after(live("worship"), putInNext("sermon"), 2), takeFading(1), 3);
  // During the fade both sides are drawn, so both cameras count as on air.
  EXPECT_EQ(toSermon.live.onAir(), (std::unordered_set<InputKey>{key("camA"), key("camB")}));
  const auto settled = toSermon.settled(hostAt(4));
  ASSERT_TRUE(settled.has_value());
  // The event names the inputs that remain on air after the fade, not the one that left.
  EXPECT_EQ(settled->events, std::vector<ProgramEvent>{ProgramEvent::onAir({key("camB")})});
}

TEST(ProgramTake, TheHoldingSlideOnAirFollowsItsEditsWhileNoSceneIsLive) {
  // Renaming a scene has nothing to do with the slide. It serves as an edit that makes the program
  // compare what is on air with the setup.
  const SceneOperation rename{SceneOperation::RenameSceneCase{SceneID("notices"), "News"}};
  CoreState start = startOf(churchShow());
  // Written straight into the setup, so the side on air still has the old slide until the edit
  // below runs.
  start.scenes.setup.holdingSlide.layers = {image("photo")};
  const Step followed = done(start, sceneEdit(rename), 4);
  EXPECT_EQ(followed.state.live.side.composition.holdingSlide,
            start.scenes.setup.holdingSlide.layers);
  EXPECT_EQ(followed.state.live.fade, std::nullopt);
  // The editor's notice comes first, then what the program derives from it.
  EXPECT_EQ(followed.events,
            (std::vector<ProgramEvent>{
                ProgramEvent::scene({SceneEvent::SceneSettingsChanged{SceneID("notices")}}),
                ProgramEvent::liveChanged(std::nullopt, hostAt(4))}));

  CoreState sceneOnAir = live("worship");
  sceneOnAir.scenes.setup.holdingSlide.layers = {image("photo")};
  // With a scene live the same edit must leave all of Live alone, including the older slide layers
  // kept in its composition.
  const Step kept = done(sceneOnAir, sceneEdit(rename), 4);
  EXPECT_EQ(kept.state.live, sceneOnAir.live);
}

}  // namespace
