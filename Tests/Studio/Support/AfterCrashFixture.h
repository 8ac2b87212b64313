#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Files/Url.h"
#include "Studio/Session/AfterCrash.h"
#include "StudioFixture.h"
#include "SupportKit/CrashJournal.h"

// A studio that opens over the crash journal a stopped app left in its place: the fixture's real
// runner (knowing the destinations "a" and "b", with their stream keys) and its real recovery
// read the journal, and the carry-on object words the offer in a pinned locale and zone. The
// scenes' names differ from their ids, so that a name shows it was looked up.
namespace AfterCrashFixtures {

using Entry = SupportKit::CrashJournal::Entry;
using Studio::AfterCrash;
using Studio::DateWriting;

inline const DateWriting americanInBerlin{"en_US", "Europe/Berlin"};

class AfterCrashTest : public StudioFixtures::StudioTest {
 protected:
  // An entry of run "run-1", "Sunday 10:00", last written at the runner's clock now: recording
  // part `part` into the recordings folder when there is one, streaming to the destinations of
  // those ids ("Stream " and the id as their names).
  Entry entryOf(std::optional<std::int64_t> part, const std::vector<std::string>& ids = {},
                bool recording = true) const {
    Entry entry;
    entry.run = "run-1";
    entry.name = "Sunday 10:00";
    entry.recording = recording;
    entry.part = part;
    if (recording) entry.folder = Platform::Url::fromFilePath(place.recordings);
    for (const std::string& id : ids) entry.destinations.push_back("Stream " + id);
    entry.destinationIDs = ids;
    entry.time = wall();
    return entry;
  }

  // Leaves the entry (none: no journal) as the journal's file, opens the studio's runner over
  // it and makes the carry-on object; the runner is launched and the offer read again unless
  // told otherwise.
  void reopen(const std::optional<Entry>& entry, bool launched = true,
              DateWriting writing = americanInBerlin) {
    afterCrash.reset();
    runner.reset();
    if (entry) {
      std::filesystem::create_directories(place.journal.parent_path());
      std::ofstream(place.journal, std::ios::binary) << entry->fileText();
    }
    runner = std::make_unique<StreamEngine::ServiceRunner>(
        *engine, namedShow(), SceneCore::SoundPage{}, place, week, std::nullopt,
        OutputKit::StreamOutput::Settings(OutputKit::StreamQuality::standard),
        OutputKit::StreamKeys::memory({{"a", "key-a"}, {"b", "key-b"}}), [this] { return wall(); },
        main, thermal);
    runner->destinations = known;
    afterCrash = std::make_unique<AfterCrash>(*runner, std::move(writing));
    if (launched) {
      launch();
      afterCrash->refresh();
    }
  }

  static SceneCore::SceneSetup namedShow() {
    SceneCore::SceneSetup show = RunnerFixtures::typedShow();
    show.scenes.edit([](std::vector<SceneCore::Scene>& scenes) {
      for (SceneCore::Scene& scene : scenes) {
        if (scene.id.rawValue == "worship") scene.name = "Morning worship";
        if (scene.id.rawValue == "sermon") scene.name = "The sermon";
        if (scene.id.rawValue == "notices") scene.name = "Notices";
      }
    });
    return show;
  }

  std::optional<std::string> liveScene() const {
    const auto& scene = state().live.side.composition.scene;
    if (!scene) return std::nullopt;
    return scene->rawValue;
  }

  std::optional<std::string> nextScene() const {
    if (!state().next) return std::nullopt;
    return state().next->rawValue;
  }

  // The saved destinations the runner knows; both on a port that never answers unless a test
  // says otherwise.
  std::vector<OutputKit::StreamService> known{unanswered("a"), unanswered("b")};
  std::unique_ptr<AfterCrash> afterCrash;

  void TearDown() override {
    afterCrash.reset();
    StudioFixtures::StudioTest::TearDown();
  }
};

}  // namespace AfterCrashFixtures
