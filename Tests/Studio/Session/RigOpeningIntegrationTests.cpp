/*
 * Opens the rig against different stored states and checks what it makes of them: the inputs, the
 * starting scenes, the canvas, the operator's message and the sound readings. A test first puts a
 * show, a catalogue or a journal into the store where it needs one, then calls the fixture's open
 * and reads the results from the rig. Tests that open several times shut the rig down and release
 * it before the next round, because the rounds share the same folders. Time on the main queue
 * moves when a test advances it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Studio/StartingSetup.h"
#include "Studio/Support/RigFixture.h"
#include "SupportKit/CrashJournal.h"

namespace {

using namespace RigFixtures;
using namespace ProgramFixtures;
using StreamBase::CanvasSize;
using Studio::SavedInputs;

class RigOpeningTest : public RigTest {};

TEST_F(RigOpeningTest, FirstRunStoresTheStartingInputsAndOpensTheStartingOrderOfService) {
  // No inputs are given, so the list read back from the store below was put there by the opening
  // itself.
  open(std::nullopt);

  const SavedInputs::Loaded stored = SavedInputs::load(*store());
  // The outcome is asserted and not just expected, because the list is dereferenced on the next
  // line.
  ASSERT_EQ(stored.outcome, SavedInputs::Loaded::Case::current);
  EXPECT_EQ(*stored.list, rig->inputs().all());
  EXPECT_FALSE(rig->inputs().isReadOnly());
  // This computer's devices decide the starting inputs, and the first camera among them, if
  // any, is the one the starting scenes show.
  const auto camera =
      std::find_if(stored.list->begin(), stored.list->end(),
                   [](const SavedInput& input) { return input.kind == Kind::camera; });
  // Without a camera the expected setup is made from no source, so the test holds on a computer
  // with a camera and on one without.
  EXPECT_EQ(rig->state().scenes.setup,
            Studio::StartingSetup::make(
                camera == stored.list->end() ? std::nullopt : std::optional(camera->source())));
  EXPECT_EQ(rig->state().next, SceneID("scene 1"));
  EXPECT_EQ(rig->said(), std::nullopt);
  EXPECT_TRUE(rig->engine().isRunning());

  // The launch may finish after open has returned, so it is waited for before the runner is asked
  // whether it is ready.
  ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  EXPECT_TRUE(rig->runner().isReady());
  EXPECT_FALSE(rig->afterCrash().isOffered());
}

TEST_F(RigOpeningTest, AChurchWithNoReadableShowOpensTheStartingOrderOnItsFirstCamera) {
  using InputActionsFixtures::record;
  // The side camera stands before the front one although its id, camB, sorts after camA. The
  // expected camB therefore shows that the order of the list decides, and the sound desk at its
  // head shows that inputs of another kind are passed over.
  const SavedInput desk = record("mic", "Sound desk", Kind::sound, "desk", "desk", 2);
  const SavedInput side = record("camB", "Side camera", Kind::camera, "video1", "video1");
  const SavedInput front = record("camA", "Front camera", Kind::camera, "video0", "video0");
  struct Case {
    const char* name;
    SavedInputs::List inputs;
    bool damagedScenes;
    std::optional<SourceID> shown;
  };
  const std::vector<Case> cases{
      {"none saved yet", {desk, side, front}, false, SourceID("camB")},
      {"the saved scenes unreadable", {desk, side, front}, true, SourceID("camB")},
      {"no camera among the inputs", {desk}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rounds share one root, so it is emptied first; otherwise a case would start with the
    // scenes an earlier one had left there.
    std::filesystem::remove_all(folders.root);
    if (c.damagedScenes) {
      saveShow(churchShow());
      // Overwrites the scenes record of the show just saved with valid JSON of the wrong shape: a
      // number where the scenes belong.
      ASSERT_TRUE(store()->save(StreamEngine::ChurchWeek::scenes.name(), "{\"scenes\": 5}"));
    }
    open(c.inputs);
    EXPECT_EQ(rig->state().scenes.setup, Studio::StartingSetup::make(c.shown));
    EXPECT_EQ(rig->state().next, SceneID("scene 1"));
    // The rig is shut down and released before the next round deletes the folders it works in.
    rig->shutdown();
    rig.reset();
  }
}

TEST_F(RigOpeningTest, ASavedShowOpensWithItsFirstSceneInNext) {
  saveShow(churchShow());
  open();

  ASSERT_EQ(rig->scenes().size(), 3u);
  EXPECT_EQ(rig->state().next, SceneID("worship"));
  EXPECT_EQ(rig->said(), std::nullopt);
  EXPECT_EQ(rig->inputs().all(), churchInputs());
}

TEST_F(RigOpeningTest, InputsOfANewerBuildOpenReadOnlyAndSaySo) {
  saveShow(churchShow());
  {
    // A later build's catalogue: a version this one does not write.
    const auto newer = store({SetupStore::SetupKind("inputs", 6, {5})});
    // The record is written through a store that knows the later version. The rig then meets it
    // through its own catalogue.
    ASSERT_TRUE(newer->save("inputs", "[]"));
  }
  open(std::nullopt);

  EXPECT_TRUE(rig->inputs().isReadOnly());
  EXPECT_EQ(rig->said(), std::string(SavedInputs::readOnlySentence));
  // Nothing was written back over the newer build's record.
  EXPECT_EQ(SavedInputs::load(*store()).outcome, SavedInputs::Loaded::Case::readOnly);
  // The show opened as usual behind the message.
  EXPECT_EQ(rig->state().next, SceneID("worship"));
}

// The carry-on journal's unfinished service decides the canvas, so that it carries on at the
// size it had; anything else leaves the computer's choice.
TEST_F(RigOpeningTest, TheJournalsUnfinishedServiceDecidesTheCanvas) {
  // The canvas is the number of lines noted in the journal, the age is in seconds, and opened is
  // the canvas the rig should end up with.
  struct Case {
    const char* name;
    std::optional<std::int64_t> canvas;
    double age;
    CanvasSize opened;
  };
  // Six days, 518,400 seconds, still count and eight days, 691,200 seconds, do not, so the age
  // limit lies somewhere between them. A height of 900 is no size the journal can bring back,
  // however fresh the entry is.
  const double day = 86'400;
  const std::vector<Case> cases = {
      {"2K, an hour old", 1440, 3600, CanvasSize(2560, 1440)},
      {"4K, six days old", 2160, 6 * day, CanvasSize(3840, 2160)},
      {"720p, a minute old", 720, 60, CanvasSize(1280, 720)},
      {"900 lines", 900, 60, CanvasSize::hd},
      {"2K, eight days old", 1440, 8 * day, CanvasSize::hd},
      {"no size", std::nullopt, 60, CanvasSize::hd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::create_directories(folders.root);
    {
      // The journal lives in its own block, so this object is gone before the rig opens the same
      // file.
      SupportKit::CrashJournal journal(folders.place().journal, 60);
      SupportKit::CrashJournalEntry entry;
      entry.run = "run";
      // Backdates the entry by the age of the case; an age of 3600 gives a time one hour ago.
      entry.time = Platform::Date::now().advanced(-c.age);
      entry.canvas = c.canvas;
      ASSERT_TRUE(journal.write(entry));
    }
    // HD is passed as the computer's own choice, so a case that ends at HD is one where the
    // journal was passed over.
    open(churchInputs(), false, CanvasSize::hd);
    EXPECT_EQ(rig->canvas(), c.opened);
    rig->shutdown();
    rig.reset();
    // Each round starts without a journal, so an entry cannot carry over into the next case.
    std::filesystem::remove(folders.place().journal);
  }
}

// A canvas of 1600 by 900 has room for 720 lines but not for 1080, so it is called 720p. The name
// is rounded down while the canvas itself keeps its exact size.
TEST_F(RigOpeningTest, ACanvasIsNamedByTheLargestOutputSizeItHolds) {
  struct Case {
    CanvasSize canvas;
    const char* name;
  };
  for (const Case& c :
       std::vector<Case>{{CanvasSize(1600, 900), "720p"}, {CanvasSize(3840, 2160), "4K"}}) {
    SCOPED_TRACE(c.name);
    open(churchInputs(), false, c.canvas);
    EXPECT_EQ(rig->canvas(), c.canvas);
    EXPECT_EQ(rig->canvasName(), c.name);
    rig->shutdown();
    rig.reset();
  }
}

TEST_F(RigOpeningTest, TheMessageStaysUntilASendOrASayReplacesIt) {
  saveShow(churchShow());
  open();
  std::vector<std::optional<std::string>> told;
  const Platform::Observation watching =
      rig->observeSaid([&](const std::optional<std::string>& said) { told.push_back(said); });

  // A scene that does not exist is refused, and the sentence for that refusal becomes the message.
  const std::optional<SceneCore::Refusal> refused = send(putInNext("no such scene"));
  ASSERT_TRUE(refused);
  const std::string sentence(SceneCore::sentence(*refused));
  EXPECT_EQ(rig->said(), sentence);
  // Moves the main queue an hour ahead and runs what has come due, so a timer that cleared the
  // message would show here.
  main.advance(3600);
  main.runUntilIdle();
  EXPECT_EQ(rig->said(), sentence) << "nothing clears the message after a time";

  // An operation that is accepted clears the message left by the refused one.
  EXPECT_EQ(send(putInNext("sermon")), std::nullopt);
  EXPECT_EQ(rig->said(), std::nullopt);

  rig->say("Check the projector.");
  rig->say("Check the projector.");
  EXPECT_EQ(rig->said(), "Check the projector.");
  // The three are the refusal's sentence, the clearing by the accepted operation and the first of
  // the two equal messages. The text that was there when watching began is not told.
  EXPECT_EQ(told.size(), 3u) << "an equal message tells no one";
}

TEST_F(RigOpeningTest, ReadingsOfTheProgram) {
  saveShow(churchShow());
  open();

  // No scene and an unknown scene both read as no name instead of failing, so callers can pass on
  // whatever id they hold.
  EXPECT_EQ(rig->name(std::nullopt), std::nullopt);
  EXPECT_EQ(rig->name(SceneID("no such scene")), std::nullopt);
  EXPECT_EQ(rig->name(SceneID("sermon")), rig->scenes()[1].name);
  EXPECT_EQ(rig->liveScene(), std::nullopt);
  EXPECT_EQ(rig->canvasLock(), std::nullopt);

  // Opening put the first scene, worship, in Next, so a cut without any preparation brings it
  // live. Until then there is neither a live scene nor a canvas lock.
  ASSERT_EQ(send(cut()), std::nullopt);
  EXPECT_EQ(rig->liveScene(), SceneID("worship"));
  EXPECT_TRUE(rig->isSendingSound(SourceID("mic")));
  EXPECT_FALSE(rig->isSendingSound(SourceID("camA"))) << "a camera of no sound";

  // A source whose every key has no gain is not heard.
  rig->inputs().setSounds({{SourceID("mic"), false}});
  EXPECT_FALSE(rig->isSendingSound(SourceID("mic")));
  rig->inputs().setSounds({{SourceID("mic"), true}});
  ASSERT_TRUE(rig->isSendingSound(SourceID("mic")));

  // With the master at nothing no source is heard.
  SoundKit::SoundSettings silent = rig->engine().soundSettings();
  // The settings are a copy taken from the engine. Changing the copy has no effect until it is
  // handed to the runner.
  silent.master = StreamBase::Gain(0);
  rig->runner().setSoundSettings(silent);
  EXPECT_FALSE(rig->isSendingSound(SourceID("mic")));
}

// Opens with the fixture's usual inputs and reads the settings the engine starts with: master at
// unity, and for the one sound input no delay and no processing, but the mark that it must be
// heard.
TEST_F(RigOpeningTest, TheDefaultSoundSettingsMarkEachSoundInputAsOneToBeHeard) {
  open();
  const SoundKit::SoundSettings& sound = rig->engine().soundSettings();
  EXPECT_EQ(sound.master, StreamBase::Gain::unity);
  ASSERT_EQ(sound.sources.size(), 1u) << "the cameras get no entry";
  const SoundKit::SoundSettings::Source& mic = sound.sources.at(SourceID("mic"));
  EXPECT_EQ(mic.delayMs, 0);
  EXPECT_FALSE(mic.cutsBackgroundNoise);
  EXPECT_FALSE(mic.evensOutVolume);
  EXPECT_TRUE(mic.mustBeHeard);
}

}  // namespace
