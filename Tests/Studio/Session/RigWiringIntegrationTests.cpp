/*
 * Checks that the parts of an open rig are joined to one another: an operation reaches the layer
 * list and the stills, the switcher reaches the usage recorder, the sound page reaches the health
 * board, and a fix from that board reaches the stored inputs. The tests act on one part and read
 * the result from another. The last ones cover the once-a-second work, shutdown, the gate that
 * holds back updates, and the offer to carry on after a crash.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HealthWatch/Alarms/Proposal.h"
#include "Platform/Observe/Observable.h"
#include "Studio/Session/UpdateGate.h"
#include "SupportKit/CrashJournal.h"
#include "Studio/Support/RigFixture.h"

namespace {

using namespace RigFixtures;
using namespace ProgramFixtures;

class RigWiringTest : public RigTest {
 protected:
  // The show is stored before a test opens the rig, which reads it while opening.
  void SetUp() override { saveShow(show()); }

  // The church show, with a scene that draws both cameras.
  static SceneCore::SceneSetup show() {
    SceneCore::SceneSetup setup = churchShow();
    setup.scenes.edit([](std::vector<SceneCore::Scene>& scenes) {
      scenes.push_back(scene("both", {picture("both-front", "camA"), picture("both-side", "camB")}));
    });
    return setup;
  }

  // Counts the health board's ticks, each reading the runner as it would.
  void countTicks() {
    // Replaces the board's source of readings, so it has to be called after open, when there is a
    // rig. It still returns the runner's real readings, and the board works as usual while being
    // counted.
    rig->health().readings = [this] {
      ++ticks;
      return rig->runner().readings();
    };
  }

  int ticks = 0;
};

TEST_F(RigWiringTest, AfterATakeOrACutTheLayerListShowsLiveAgain) {
  // The cases run in order on one rig, so each takes over the state the one before it left. The
  // operations in before bring Next to what the case needs.
  struct Case {
    const char* name;
    std::vector<ProgramOperation> before;
    ProgramOperation operation;
    bool refused;
    bool listsNext;
  };
  const std::vector<Case> cases = {
      {"take", {putInNext("sermon")}, take(SceneCore::SceneTransition::cut()), false, false},
      {"cut", {putInNext("notices")}, cut(), false, false},
      {"refused take", {emptyNext()}, take(SceneCore::SceneTransition::cut()), true, true},
      {"another operation", {}, putInNext("worship"), false, true},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const ProgramOperation& operation : c.before) ASSERT_EQ(send(operation), std::nullopt);
    // Turns the list to Next before every operation; a list that shows live afterwards was turned
    // by the operation itself. The refused take leaves it on Next.
    rig->layers().showList(true);
    EXPECT_EQ(send(c.operation).has_value(), c.refused);
    EXPECT_EQ(rig->layers().listsNext(), c.listsNext);
  }
}

TEST_F(RigWiringTest, TheSwitchersTakeShowsLiveAndIsCountedByTheUsageRecorder) {
  open();
  rig->switcher().putInNext(SceneID("sermon"));
  rig->layers().showList(true);
  rig->switcher().take();
  EXPECT_EQ(rig->liveScene(), SceneID("sermon"));
  EXPECT_FALSE(rig->layers().listsNext());
  // Exactly one event is expected: the take is counted, putting a scene in Next is not.
  EXPECT_EQ(events, std::vector{Telemetry::TelemetryEvent::take(
                        Telemetry::TelemetryEvent::TakeStyle::take)});
}

TEST_F(RigWiringTest, TheHoldingSlidesPicturesAreKeptInTheApplicationsFolder) {
  open();
  EXPECT_EQ(rig->board().holding().library(), folders.root / "Holding slide");
}

TEST_F(RigWiringTest, EveryOperationPerformedRefreshesTheSceneStills) {
  open();
  // Asks for a still of a scene that is not live, so that the monitors keep a plan for it. The
  // number returned is needed to give the still up again at the end.
  const int monitor = rig->monitors().still(SceneID("sermon"), [](const StreamBase::VideoFrame&) {});
  // Held as a copy, since a reference would follow the refresh and compare the new plan with
  // itself.
  const StreamBase::RenderPlan shown = rig->monitors().stills().at(SceneID("sermon")).plan;

  // Switches one layer of the sermon scene out of sight, which changes what its still has to draw.
  ASSERT_EQ(send(sceneEdit(SceneOperation{SceneOperation::SeeCase{
                StreamBase::LayerID("sermon-cam"), SceneCore::StackID::scene(SceneID("sermon")),
                false}})),
            std::nullopt);
  EXPECT_NE(rig->monitors().stills().at(SceneID("sermon")).plan, shown);
  rig->monitors().forgetStill(SceneID("sermon"), monitor);
}

TEST_F(RigWiringTest, TheHealthBoardFollowsTheSoundPageAndFixesThroughTheCatalogue) {
  open();
  // The operator's silence choice reaches the health board's next tick, nothing rebuilt.
  rig->soundPage().setSilenceAfter(60);
  // The choice alone does not change the watch; the board picks it up at the update that follows.
  EXPECT_NE(rig->health().watch().silenceAfter, 60);
  rig->health().update(main.now().seconds());
  EXPECT_EQ(rig->health().watch().silenceAfter, 60);

  // A fix that turns a source's own sound on changes the saved catalogue.
  rig->inputs().setSounds({{SourceID("mic"), false}});
  // The microphone is third in the fixture's inputs. This confirms that its sound is off, so that
  // the fix has something to change.
  ASSERT_EQ(rig->inputs().all()[2].soundOff, true);
  rig->health().act(HealthWatch::Proposal::soundOn(SourceID("mic")));
  EXPECT_NE(rig->inputs().all()[2].soundOff, true);
  // Read back from the store and not from the rig, to show that the fix was saved.
  EXPECT_NE(Studio::SavedInputs::load(*store()).list->at(2).soundOff, true);
}

TEST_F(RigWiringTest, LayerRowsCarryKeyLettersOnlyWhereTheyTellPicturesApart) {
  open();
  // The letters of the rows that carry one.
  const auto letters = [&] {
    std::vector<std::string> found;
    for (const Studio::LayerItem& row : rig->rows()) {
      if (row.letter) found.push_back(*row.letter);
    }
    return found;
  };
  // Both cameras have a letter throughout. Whether a row shows it depends on the scene listed:
  // worship, with one camera, shows none, and the scene that draws both shows A and B.
  EXPECT_EQ(rig->letters().size(), 2u);
  rig->layers().showList(true);
  ASSERT_EQ(rig->listing(), Studio::LayerListing::next(SceneID("worship")));
  EXPECT_EQ(letters(), std::vector<std::string>{}) << "a scene of one camera";

  ASSERT_EQ(send(putInNext("both")), std::nullopt);
  EXPECT_EQ(letters(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(RigWiringTest, ReadingsOfTheRunningInputs) {
  open();
  EXPECT_EQ(rig->tallestCamera(), std::nullopt) << "no picture yet";
  // The camera may not have been made yet, or may not have started, so both are waited for before
  // a picture is delivered through it.
  ASSERT_TRUE(eventually([&] {
    const auto camera = maker->newest(StreamBase::InputKey(SourceID("camA"), 0));
    return camera && camera->started;
  }));
  maker->newest(StreamBase::InputKey(SourceID("camA"), 0))->deliver(0);
  EXPECT_TRUE(eventually([&] { return rig->tallestCamera() == 36; }));

  // The two cameras are missing from the sound lines; the sound desk is the one entry.
  const std::vector<Studio::SoundLine> sounds = rig->sounds();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].id, SourceID("mic"));
  EXPECT_EQ(sounds[0].name, "Sound desk");
}

TEST_F(RigWiringTest, WithoutEverySecondNothingTicksAndShutdownStopsOnlyTheRunner) {
  open(churchInputs(), false);
  countTicks();
  // Five seconds pass without a tick, because the rig was opened without the once-a-second work.
  // The watch for NDI is absent for the same reason.
  main.advance(5);
  main.runUntilIdle();
  EXPECT_EQ(ticks, 0);
  EXPECT_FALSE(rig->inputs().ndiWatch().has_value());

  rig->shutdown();
  EXPECT_FALSE(rig->engine().isRunning());
}

TEST_F(RigWiringTest, EverySecondTicksTheHealthBoardAndWatchesForNDIUntilShutdown) {
  open(churchInputs(), true);
  countTicks();
  EXPECT_TRUE(rig->inputs().ndiWatch().has_value());
  // One second gives one tick. The five seconds after the shutdown must leave the count as it is.
  main.advance(1);
  main.runUntilIdle();
  EXPECT_EQ(ticks, 1);

  rig->shutdown();
  main.advance(5);
  main.runUntilIdle();
  EXPECT_EQ(ticks, 1) << "a tick after shutdown";
  EXPECT_FALSE(rig->engine().isRunning());
}

TEST_F(RigWiringTest, UpdatesWaitWhileTheOpenStudioIsBusy) {
  open();
  Platform::Observable<bool> sending{false};
  // The cast gives the null pointer the rig's type. With no rig at all the gate goes by the
  // sending flag alone.
  EXPECT_FALSE(Studio::UpdateGate::isBusy(static_cast<const Rig*>(nullptr), &sending));
  // A rig that is merely open does not count as busy; it takes the sending flag to hold updates
  // back.
  EXPECT_FALSE(Studio::UpdateGate::isBusy(rig.get(), &sending));
  sending.set(true);
  EXPECT_TRUE(Studio::UpdateGate::isBusy(rig.get(), &sending));
  EXPECT_TRUE(Studio::UpdateGate::isBusy(static_cast<const Rig*>(nullptr), &sending));
}

TEST_F(RigWiringTest, TheLaunchHandsTheCarryOnOfferToAfterCrash) {
  std::filesystem::create_directories(folders.root);
  std::filesystem::create_directories(folders.recordings);
  {
    // Leaves behind what an interrupted service would: a fresh entry naming its scene, with a
    // recording in its first part. The block ends the journal's life before the rig opens the
    // file.
    SupportKit::CrashJournal journal(folders.place().journal, 60);
    SupportKit::CrashJournalEntry entry;
    entry.run = "run";
    entry.scene = "sermon";
    entry.recording = true;
    entry.part = 1;
    entry.folder = Platform::Url::fromFilePath(folders.recordings);
    entry.time = Platform::Date::now();
    ASSERT_TRUE(journal.write(entry));
  }
  open();
  // Before the launch the interrupted recording still waits for its repair.
  ASSERT_TRUE(rig->afterCrash().isOffered());
  EXPECT_FALSE(rig->afterCrash().offer()->ready);
  // The offer exists from the opening on, but it turns ready only with the launch, so it is read
  // once before and once after.
  ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  ASSERT_TRUE(rig->afterCrash().isOffered());
  EXPECT_TRUE(rig->afterCrash().offer()->ready);
}

}  // namespace
