/*
 * Tests how a ChurchWeek carries scenes, holding slide and sound to and from a real setup store:
 * saves collected over a debounce window, failed writes, loading, the snapshot as streamed and the
 * usual Sunday. Time passes only when a test advances the manual main queue, but the writes happen
 * on a saving queue of their own. A test therefore ends a window with advance(), waits for the
 * writes with flush(), and drains the main queue to receive the problems they report. The file
 * system keeps a list of replaced files, which serves as the record of what was written.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "SceneCore/Program/ProgramFixtures.h"
#include "SceneCore/Scene/Format/ScenesFormat.h"
#include "SetupStore/SetupStore.h"
#include "StreamBase/Coding/Codec.h"
#include "StreamEngine/Week/ChurchWeek.h"
#include "Support/FaultyFileSystem.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryFolder.h"

namespace {

using ProgramFixtures::churchShow;
using SceneCore::SceneSetup;
using SoundKit::SoundSettings;
using StreamEngine::ChurchWeek;
using TestSupport::FileStep;
namespace fs = std::filesystem;

// 2025-03-02T09:15:00Z, a Sunday.
const Platform::Date sundayMorning = Platform::Date::fromUnixSeconds(1'740'906'900);

// Changes the name in the first scene's lower third and nothing else, so two such shows differ in
// their scenes while the holding slide stays equal. The first scene must have a lower third, as it
// is dereferenced unchecked.
SceneSetup showWith(const std::string& pastor) {
  SceneSetup setup = churchShow();
  setup.scenes.edit(
      [&](std::vector<SceneCore::Scene>& scenes) { scenes[0].graphics.lowerThird->name = pastor; });
  return setup;
}

SoundSettings soundAt(float master) { return {StreamBase::Gain(master), {}}; }

std::string scenesPayload(const SceneSetup& setup) {
  return SceneCore::ScenesFormat::encode(setup.scenes);
}
std::string soundPayload(const SoundSettings& settings) {
  return StreamBase::encodeJsonText(settings);
}

// A church's real setup store in a fresh folder, on a file system that tells which files were
// replaced and can fail the replacement of the sound file, and its week on a manual main queue
// with a debounce of one second.
class WeekTest : public ::testing::Test {
 protected:
  // With a limit of 0 no replacement fails. A test that wants exactly the next one of the sound
  // file to fail sets the limit to `failures + 1`.
  WeekTest() { files.limit = 0; }

  // The store keeps using the fixture's file system and, through `this`, its date, so it must not
  // outlive the fixture. Other `kinds` let a test pose as a build that knows different versions.
  std::unique_ptr<SetupStore::SetupStore> openStore(
      std::vector<SetupStore::SetupKind> kinds = ChurchWeek::kinds) {
    return std::make_unique<SetupStore::SetupStore>(
        root.path(), "Anna", "St Anne's", kinds, [] { return false; }, nullptr, "Europe/London",
        [this] { return date; }, files);
  }

  // Waits for the writes handed to the saving queue so far, writing nothing itself when nothing
  // is pending, then says what they said.
  void settle() {
    week->flush();
    main.runUntilIdle();
  }

  // The kinds written so far, in order.
  std::vector<std::string> written() const {
    std::vector<std::string> kinds;
    for (const fs::path& file : files.renamed) {
      // Replacements outside the store's own folder are not counted as kinds written.
      if (file.parent_path() != store->folder()) continue;
      const std::string name = file.filename().string();
      // "sound.v1.json" gives "sound".
      kinds.push_back(name.substr(0, name.find(".v")));
    }
    return kinds;
  }

  std::optional<std::string> stored(const SetupStore::SetupKind& kind) const {
    const auto loaded = store->load(kind.name());
    // A failed load and a kind never saved both give none, so a test that expects none does not
    // tell them apart.
    if (!loaded || !loaded->found) return std::nullopt;
    return loaded->found->payload;
  }

  // The order of these members matters: the store's initialiser uses the folder, the files and the
  // date, and the week's uses the store and the queue. Destruction runs the other way, so the week
  // goes before what it refers to.
  TestSupport::TemporaryFolder root;
  TestSupport::FaultyFileSystem files{FileStep::rename, "sound.v1.json"};
  Platform::ManualMainQueue main;
  Platform::Date date = sundayMorning;
  std::unique_ptr<SetupStore::SetupStore> store = openStore();
  std::unique_ptr<ChurchWeek> week = std::make_unique<ChurchWeek>(*store, 1, main);
};

// --- The debounce ------------------------------------------------------------------------

TEST_F(WeekTest, AChangeIsWrittenOneDebounceAfterTheFirstUnsavedChange) {
  // The window is counted from the first unsaved change and later ones do not extend it. "Anna" at
  // 0 opens it, "Bert" at 0.9 only replaces the payload, and at 1.0 "Bert" is written. "Carl" at
  // 1.2 opens the next window, which ends at 2.2.
  struct Step {
    double at;  // seconds
    std::optional<std::string> pastor;
    bool windowEnds;
    std::vector<std::string> writtenBy;  // the kinds written once the step has run
    std::optional<std::string> storedPastor;
  };
  // The holding slide is written once only, because the three shows share the same one and an
  // unchanged payload is not written again.
  const std::vector<Step> steps = {
      {0, "Anna", false, {}, std::nullopt},
      {0.9, "Bert", false, {}, std::nullopt},
      {0.99, std::nullopt, false, {}, std::nullopt},
      {1.0, std::nullopt, true, {"holding-slide", "scenes"}, "Bert"},  // the newest payload
      {1.2, "Carl", false, {"holding-slide", "scenes"}, "Bert"},
      {2.19, std::nullopt, false, {"holding-slide", "scenes"}, "Bert"},
      {2.2, std::nullopt, true, {"holding-slide", "scenes", "scenes"}, "Carl"},
  };
  double clock = 0;
  for (const Step& step : steps) {
    // The steps hold absolute times while advance() takes a distance, so they must be listed in
    // ascending order.
    main.advance(step.at - clock);
    clock = step.at;
    if (step.pastor) week->save(showWith(*step.pastor));
    // Before a window ends nothing is queued, so the store can be read at once; once it has
    // ended, nothing is pending and the test waits for the saving queue.
    if (step.windowEnds) settle();
    EXPECT_EQ(written(), step.writtenBy) << step.at;
    const auto expected = step.storedPastor
                              ? std::optional(scenesPayload(showWith(*step.storedPastor)))
                              : std::nullopt;
    EXPECT_EQ(stored(ChurchWeek::scenes), expected) << step.at;
  }
  EXPECT_TRUE(week->problems().empty());
}

// The four advances add up to the 1 s window opened by the first save. Three saves of the scenes
// end in one write, and "scenes" comes before "sound" because of the names, not the order of
// saving.
TEST_F(WeekTest, OneWindowWritesEachKindOnceWithItsNewestPayloadInNameOrder) {
  week->save(showWith("Anna"));
  main.advance(0.2);
  week->save(soundAt(0.5f));
  main.advance(0.2);
  week->save(showWith("Bert"));
  main.advance(0.2);
  week->save(showWith("Carl"));
  main.advance(0.4);
  settle();
  EXPECT_EQ(written(), (std::vector<std::string>{"holding-slide", "scenes", "sound"}));
  EXPECT_EQ(stored(ChurchWeek::scenes), scenesPayload(showWith("Carl")));
  EXPECT_EQ(stored(ChurchWeek::sound), soundPayload(soundAt(0.5f)));
  EXPECT_EQ(stored(ChurchWeek::holdingSlide),
            SceneCore::ScenesFormat::encode(churchShow().holdingSlide));
}

TEST_F(WeekTest, AnUnchangedPayloadWritesAndSchedulesNothing) {
  week->start(churchShow(), soundAt(1));
  main.advance(1);
  settle();
  ASSERT_EQ(written().size(), 3u);

  week->start(churchShow(), soundAt(1));
  // Long enough for a window to have ended, had the second start opened one.
  main.advance(5);
  settle();
  EXPECT_EQ(written().size(), 3u);

  // The same goes for what was loaded.
  auto next = std::make_unique<ChurchWeek>(*store, 1, main);
  const auto loaded = next->load();
  ASSERT_TRUE(loaded.setup && loaded.sound);
  next->start(*loaded.setup, *loaded.sound);
  next->flush();
  EXPECT_EQ(written().size(), 3u);
}

TEST_F(WeekTest, AFlushWritesAtOnceAndTheWindowThatEndsLaterWritesNothingMore) {
  week->save(soundAt(0.25f));
  week->flush();
  // Checked straight after flush(): the write is finished when the call returns. The window opened
  // by the save still ends at 1 s, and must then find nothing pending.
  EXPECT_EQ(written(), std::vector<std::string>{"sound"});
  EXPECT_EQ(stored(ChurchWeek::sound), soundPayload(soundAt(0.25f)));
  main.advance(1);
  settle();
  EXPECT_EQ(written(), std::vector<std::string>{"sound"});
}

TEST_F(WeekTest, AWindowEndingAfterTheWeekIsGoneWritesNothing) {
  week->save(soundAt(0.25f));
  // The end of the window is still scheduled on the main queue when the week is destroyed, so that
  // task must cope with its absence. The pending change is dropped, not written on the way out.
  week.reset();
  main.advance(1);
  EXPECT_TRUE(written().empty());
}

// --- Failures ----------------------------------------------------------------------------

TEST_F(WeekTest, AKindANewerBuildWroteIsRefusedAndTheOthersAreStillWritten) {
  {
    // A store that knows the sound in version 2 leaves a file which the fixture's store, knowing
    // an older version, may not overwrite.
    auto newer = openStore({ChurchWeek::scenes, ChurchWeek::holdingSlide, {"sound", 2}});
    ASSERT_TRUE(newer->save("sound", "{}"));
  }
  // The capture has to exist before the first write fails, or the logged error would be missed.
  TestSupport::LogCapture log;
  week->start(churchShow(), soundAt(1));
  main.advance(1);
  settle();
  EXPECT_EQ(stored(ChurchWeek::scenes), scenesPayload(churchShow()));
  ASSERT_EQ(week->problems(),
            std::vector<std::string>{R"(The sound could not be saved. (readOnly("sound")))"});

  // Written again with the next window, said only once.
  week->save(showWith("Bert"));
  main.advance(1);
  settle();
  // Another attempt at the refused sound. The failure goes on, so no second sentence may be added.
  week->flush();
  EXPECT_EQ(week->problems().size(), 1u);
  EXPECT_EQ(stored(ChurchWeek::scenes), scenesPayload(showWith("Bert")));

  std::vector<Platform::LogRecord> errors;
  for (const Platform::LogRecord& record : log.records()) {
    if (record.category == "StreamEngine" && record.level == Platform::LogLevel::error) {
      errors.push_back(record);
    }
  }
  // One error for the whole run of failed attempts, with the same text as the problem.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message, week->problems()[0]);
}

// A disk full for a moment must not lose the operator's last change at quitting.
TEST_F(WeekTest, AKindWhoseWriteFailedIsWrittenByTheNextFlush) {
  // Lets exactly one replacement of the sound file fail; the attempt after it succeeds.
  files.limit = files.failures + 1;
  week->save(soundAt(0.75f));
  main.advance(1);
  // The window's write fails on the saving queue; its sentence comes back to the main queue.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The test has to poll, because a flush() would itself write the sound again and hide the state
  // in between. The 30 s limit keeps a sentence that never comes from hanging the run.
  while (week->problems().empty() && std::chrono::steady_clock::now() < giveUp) {
    main.runUntilIdle();
    std::this_thread::yield();
  }
  ASSERT_EQ(week->problems().size(), 1u);
  // rfind with position 0 is a test for the beginning; the rest of the sentence holds details of
  // the failure.
  EXPECT_EQ(week->problems()[0].rfind("The sound could not be saved. (failure(", 0), 0u)
      << week->problems()[0];
  EXPECT_EQ(stored(ChurchWeek::sound), std::nullopt);

  week->flush();
  EXPECT_EQ(stored(ChurchWeek::sound), soundPayload(soundAt(0.75f)));
  // A success does not take back what was said earlier.
  EXPECT_EQ(week->problems().size(), 1u);

  // A later run of failures is said again.
  files.limit = files.failures + 1;
  // The write above succeeded and so ended the first run of failures, which is why this failure
  // adds a second sentence. The flush after it succeeds and adds none.
  week->save(soundAt(0.5f));
  week->flush();
  EXPECT_EQ(week->problems().size(), 2u);
  week->flush();
  EXPECT_EQ(stored(ChurchWeek::sound), soundPayload(soundAt(0.5f)));
}

// --- Loading -----------------------------------------------------------------------------

TEST_F(WeekTest, LoadingAnEmptyStoreGivesNothingAndTheSnapshotSaysWhatIsMissing) {
  const auto loaded = week->load();
  EXPECT_EQ(loaded.setup, std::nullopt);
  EXPECT_EQ(loaded.sound, std::nullopt);
  EXPECT_TRUE(week->problems().empty());

  week->takeAsStreamed();
  settle();
  // Two sentences, since the snapshot is both incomplete and, with no kind at all to hold, not
  // made.
  EXPECT_EQ(week->problems(), (std::vector<std::string>{
                                  "The setup as streamed lacks scenes, holding-slide and sound.",
                                  "The setup as streamed could not be kept: nothing to keep."}));
}

// The scenes decide whether there is a setup at all; a missing or unreadable slide is replaced by
// a default one, and the sound stands or falls by itself. So a good slide without readable scenes
// still gives no setup, and `hasSlide` is false in such rows.
TEST_F(WeekTest, WhatLoadsAndWhatDoesNot) {
  const std::string scenes = scenesPayload(churchShow());
  const std::string slide = SceneCore::ScenesFormat::encode(churchShow().holdingSlide);
  const std::string sound = soundPayload(soundAt(0.5f));
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> saved;
    // A kind written by a newer build, in that version.
    std::optional<std::pair<std::string, std::int64_t>> newer;
    bool hasSetup;
    bool hasSlide;
    bool hasSound;
  };
  const std::vector<Case> cases = {
      {"everything",
       {{"scenes", scenes}, {"holding-slide", slide}, {"sound", sound}},
       {},
       true,
       true,
       true},
      {"an unreadable slide", {{"scenes", scenes}, {"holding-slide", "{"}}, {}, true, false, false},
      {"scenes in a newer format",
       {{"scenes", R"({"payload":[],"version":5})"}, {"holding-slide", slide}, {"sound", sound}},
       {},
       false,
       false,
       true},
      {"scenes of a newer build",
       {{"holding-slide", slide}, {"sound", sound}},
       std::pair<std::string, std::int64_t>{"scenes", 5},
       false,
       false,
       true},
      {"sound alone", {{"sound", sound}}, {}, false, false, true},
      {"sound that is not settings",
       {{"scenes", scenes}, {"sound", R"({"master":"loud"})"}},
       {},
       true,
       false,
       false},
  };
  for (const Case& each : cases) {
    // A folder for each case, so that no kind saved by one row is found by the next.
    TestSupport::TemporaryFolder other;
    SetupStore::SetupStore church(
        other.path(), "Anna", "St Anne's", ChurchWeek::kinds, [] { return false; }, nullptr,
        "Europe/London");
    for (const auto& [kind, payload] : each.saved) ASSERT_TRUE(church.save(kind, payload));
    if (each.newer) {
      // Writes into the same folder as a build whose version of this kind is higher. The payload
      // itself is readable, so only the version can be the reason why it does not load.
      std::vector<SetupStore::SetupKind> kinds = {{each.newer->first, each.newer->second}};
      SetupStore::SetupStore newer(
          other.path(), "Anna", "St Anne's", kinds, [] { return false; }, nullptr, "Europe/London");
      ASSERT_TRUE(newer.save(each.newer->first, scenes));
    }
    ChurchWeek loading(church, 1, main);
    const auto loaded = loading.load();
    EXPECT_EQ(loaded.setup.has_value(), each.hasSetup) << each.name;
    if (loaded.setup) {
      EXPECT_EQ(loaded.setup->scenes, churchShow().scenes) << each.name;
      EXPECT_EQ(loaded.setup->holdingSlide,
                each.hasSlide ? churchShow().holdingSlide : SceneCore::HoldingSlide{})
          << each.name;
    }
    EXPECT_EQ(loaded.sound.has_value(), each.hasSound) << each.name;
    if (loaded.sound) {
      EXPECT_EQ(*loaded.sound, soundAt(0.5f)) << each.name;
    }
    // What does not load is left out of the result without a problem being reported.
    EXPECT_TRUE(loading.problems().empty()) << each.name;

    // What loaded counts as known: the snapshot lacks exactly the others.
    loading.takeAsStreamed();
    loading.flush();
    main.runUntilIdle();
    // The snapshot is complete only if all three kinds were loaded; otherwise it must complain
    // about what it lacks.
    const bool complete = each.hasSetup && each.hasSlide && each.hasSound;
    EXPECT_EQ(loading.problems().empty(), complete) << each.name;
  }
}

// --- The setup as streamed and the usual Sunday -------------------------------------------

TEST_F(WeekTest, TheSetupAsStreamedHoldsTheNewestPayloadsEvenWhenTheirWriteFailed) {
  week->start(churchShow(), soundAt(1));
  // All three kinds are stored first, so that the failure below leaves an older sound on disk. A
  // snapshot made from the files would then hold gain 1 instead of 0.3.
  week->flush();
  files.limit = files.failures + 1;
  week->save(soundAt(0.3f));
  week->save(showWith("Bert"));
  // Taken while both changes are still waiting for their window, so it has to use the payloads in
  // memory.
  week->takeAsStreamed();
  settle();

  ASSERT_EQ(week->problems().size(), 1u);
  EXPECT_EQ(week->problems()[0].rfind("The sound could not be saved.", 0), 0u);
  const auto snapshots = store->snapshots();
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_EQ(snapshots[0].title, "Sunday 2 Mar, 09:15, as streamed");
  EXPECT_TRUE(snapshots[0].missing.empty());
  // The failed sound is still written by the next flush.
  week->flush();
  EXPECT_EQ(stored(ChurchWeek::sound), soundPayload(soundAt(0.3f)));

  // Restoring the snapshot gives back what it held.
  ASSERT_TRUE(store->restore(snapshots[0].id));
  // A new week has no payloads of its own, so what it returns can only come from the restored
  // files.
  auto later = std::make_unique<ChurchWeek>(*store, 1, main);
  const auto restored = later->load();
  EXPECT_EQ(restored.setup, showWith("Bert"));
  EXPECT_EQ(restored.sound, soundAt(0.3f));
}

TEST_F(WeekTest, TheUsualSundayRoundTripsThroughTheStore) {
  week->start(churchShow(), soundAt(1));
  main.advance(1);  // written by the window, still on the saving queue
  // Marking has to wait for the write under way, or the usual Sunday would be made from a store
  // without these kinds.
  const auto marked = week->markUsualSunday();
  ASSERT_TRUE(marked.has_value());
  EXPECT_EQ(marked->kind, SetupStore::SnapshotKind::usual);

  // Both changes are still unsaved when the usual Sunday is restored. They must neither show in
  // the result nor be written over the restored files.
  week->save(showWith("Bert"));
  week->save(soundAt(0.1f));
  const auto restored = week->restoreUsualSunday();
  ASSERT_TRUE(restored.has_value());
  EXPECT_EQ(restored->setup, churchShow());
  EXPECT_EQ(restored->sound, soundAt(1));
  EXPECT_EQ(stored(ChurchWeek::scenes), scenesPayload(churchShow()));
  EXPECT_TRUE(week->problems().empty());
}

TEST_F(WeekTest, TheUsualSundaysRefusalsReachTheCallerUnchanged) {
  const auto missing = week->restoreUsualSunday();
  ASSERT_FALSE(missing.has_value());
  // std::get throws if the error holds another alternative, so this checks the error's type as
  // well.
  EXPECT_EQ(std::get<SetupStore::SetupStoreError>(missing.error()).error,
            SetupStore::SetupStoreError::Case::noSuchSnapshot);
  // Nothing has been stored yet, so there is nothing to mark. Both refusals come back as return
  // values and leave problems() empty.
  const auto empty = week->markUsualSunday();
  ASSERT_FALSE(empty.has_value());
  EXPECT_TRUE(week->problems().empty());
}

}  // namespace
