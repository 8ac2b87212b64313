#include <gtest/gtest.h>

#include "SceneCore/Program/ProgramFixtures.h"

namespace {

using namespace ProgramFixtures;
using Events = std::vector<ProgramEvent>;

const SceneID worship("worship");

CoreState worshipOnAir() {
  return after(after(startOf(churchShow()), putInNext("worship"), 0), cut(), 1);
}

TEST(ProgramEvents, TheFirstTakeTellsWhatChangedOnLiveInOrder) {
  const CoreState next = after(startOf(churchShow()), putInNext("worship"), 0);
  EXPECT_EQ(done(next, takeFading(1.5), 7).events,
            (Events{ProgramEvent::liveChanged(1.5, hostAt(7)),
                    ProgramEvent::liveDiffersFromSaved(worship, false),
                    ProgramEvent::onAir({key("camA")})}));
  EXPECT_EQ(done(next, cut(), 7).events, (Events{ProgramEvent::liveChanged(std::nullopt, hostAt(7)),
                                                 ProgramEvent::liveDiffersFromSaved(worship, false),
                                                 ProgramEvent::onAir({key("camA")})}));
}

TEST(ProgramEvents, EditsOfTheSavedScenesReachNextAndTheLiveComparison) {
  const CoreState onAir = worshipOnAir();
  CoreState edited = onAir;
  edited.scenes.setup.setLayers({picture("worship-cam", "camA"), hidden(holding("worship-hold"))},
                                StackID::scene(worship));
  EXPECT_EQ(
      edited.events(onAir, at(2)),
      (Events{ProgramEvent::nextChanged(), ProgramEvent::liveDiffersFromSaved(worship, true)}));
  EXPECT_EQ(
      onAir.events(edited, at(3)),
      (Events{ProgramEvent::nextChanged(), ProgramEvent::liveDiffersFromSaved(worship, false)}))
      << "the edit undone";

  // A new revision of a source on Live: Live keeps drawing the old one, so nothing goes off air.
  EXPECT_EQ(
      done(onAir, inputChanged("camA"), 4).events,
      (Events{ProgramEvent::nextChanged(), ProgramEvent::liveDiffersFromSaved(worship, true)}));
  EXPECT_EQ(done(onAir, inputChanged("camB"), 4).events, Events{});

  // The Holding slide is part of what Next would show.
  CoreState newSlide = onAir;
  newSlide.scenes.setup.holdingSlide.layers = {image("photo")};
  EXPECT_EQ(newSlide.events(onAir, at(5)), Events{ProgramEvent::nextChanged()});
}

TEST(ProgramEvents, HoldingAndMusicBreaksTellTheirSwitchesLast) {
  const Step held = done(worshipOnAir(), hold(SceneTransition::fade(1)), 5);
  EXPECT_EQ(held.events,
            (Events{ProgramEvent::liveChanged(1, hostAt(5)), ProgramEvent::holding(true)}))
      << "camera A stays on air while the side that shows it fades out";
  EXPECT_EQ(held.state.settled(hostAt(6))->events, Events{ProgramEvent::onAir({})});
  EXPECT_EQ(
      done(held.state, hold(), 6).events,
      (Events{ProgramEvent::liveChanged(std::nullopt, hostAt(6)), ProgramEvent::holding(false)}));

  EXPECT_EQ(done(worshipOnAir(), musicBreak(), 5).events,
            (Events{ProgramEvent::liveChanged(std::nullopt, hostAt(5)), ProgramEvent::onAir({}),
                    ProgramEvent::holding(true), ProgramEvent::musicBreak(true)}));
  const CoreState start = startOf(churchShow());
  const Step onTheSlide = done(start, musicBreak(SceneTransition::fade(2)), 5);
  EXPECT_EQ(onTheSlide.events, Events{ProgramEvent::musicBreak(true)});
  EXPECT_EQ(done(onTheSlide.state, musicBreak(), 6).events,
            Events{ProgramEvent::musicBreak(false)});
}

TEST(ProgramEvents, TurningThePageChangesLiveAndANextThatShowsTheSameSlides) {
  SceneSetup show = churchShow();
  Scene otherSermon = show.scenes[1];
  otherSermon.id = SceneID("other-sermon");
  otherSermon.graphics.sermonSlides = SermonSlides{{sermonPages()[0]}};
  otherSermon.layers = {layer("other-slides", otherSermon.layers[0].content),
                        hidden(holding("other-hold"))};
  Scene sameSlides = show.scenes[1];
  sameSlides.id = SceneID("same-sermon");
  sameSlides.layers = {layer("same-slides", sameSlides.layers[0].content),
                       hidden(holding("same-hold"))};
  show.scenes.edit([&](auto& scenes) {
    scenes.push_back(otherSermon);
    scenes.push_back(sameSlides);
  });
  const CoreState sermon = after(after(startOf(show), putInNext("sermon"), 0), cut(), 1);

  const CoreState withSame = after(sermon, putInNext("same-sermon"), 2);
  EXPECT_EQ(
      done(withSame, turnPage(1), 3).events,
      (Events{ProgramEvent::nextChanged(), ProgramEvent::liveChanged(std::nullopt, hostAt(3))}));

  const CoreState withOther = after(sermon, putInNext("other-sermon"), 2);
  const CoreState onPage2 = after(withOther, turnPage(2), 3);
  EXPECT_EQ(done(withOther, turnPage(1), 3).events,
            Events{ProgramEvent::liveChanged(std::nullopt, hostAt(3))});
  EXPECT_EQ(
      done(onPage2, turnPage(-2), 4).events,
      (Events{ProgramEvent::nextChanged(), ProgramEvent::liveChanged(std::nullopt, hostAt(4))}))
      << "back on the first page, which is the page Next shows";

  // Slides that Live holds but does not show turn without an event.
  const CoreState slidesHidden = after(sermon, clear("sermon-slides"), 2);
  EXPECT_EQ(done(slidesHidden, turnPage(1), 3).events, Events{});
}

TEST(ProgramEvents, ChangesNoRuleLooksAtGiveNoEvents) {
  EXPECT_EQ(done(worshipOnAir(), liveSound({SourceID("mic"), true, 0.5}), 2).events, Events{});
}

TEST(ProgramEvents, SidesOfOtherScenesAndRevisionsAreToldApart) {
  // Putting a scene on air from another scene names the new scene even when neither differs.
  const CoreState sermon = after(after(worshipOnAir(), putInNext("sermon"), 2), cut(), 3);
  EXPECT_EQ(sermon.events(worshipOnAir(), at(3)),
            (Events{ProgramEvent::nextChanged(), ProgramEvent::liveChanged(std::nullopt, hostAt(3)),
                    ProgramEvent::liveDiffersFromSaved(SceneID("sermon"), false),
                    ProgramEvent::onAir({key("camB")})}));

  // During a fade a source drawn at two revisions is on air at both.
  CoreState cameraChanged = after(worshipOnAir(), inputChanged("camA"), 2);
  const CoreState retaken = after(cameraChanged, takeFading(1), 3);
  EXPECT_EQ(retaken.live.onAir(), (std::unordered_set<InputKey>{key("camA", 0), key("camA", 1)}));
}

}  // namespace
