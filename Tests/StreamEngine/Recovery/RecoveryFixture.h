#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "StreamEngine/Recovery/Recovery.h"
#include "Support/FaultyFileSystem.h"
#include "Support/TemporaryFolder.h"
#include "SupportKit/CrashJournal.h"

// A church's real crash journal in a temporary folder, on a file system that can be made to
// fail, with a clock the test sets and the journal's heartbeat on a manual main queue.
namespace RecoveryFixture {

using Platform::Date;
using StreamEngine::Recovery;
using Entry = SupportKit::CrashJournal::Entry;

// Whole seconds: the journal keeps its times so.
inline const Date lastBeat{800'000'000};

// An entry of a service that recorded part `part` and streamed to `names`.
inline Entry entryOf(std::optional<std::int64_t> part, std::vector<std::string> names = {}) {
  Entry entry;
  entry.run = "run-1";
  entry.name = "Sunday 10:00";
  entry.recording = part.has_value();
  entry.part = part;
  entry.destinations = std::move(names);
  entry.time = lastBeat;
  return entry;
}

class RecoveryTest : public ::testing::Test {
 protected:
  // The journal text a stopped app left behind.
  void leave(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
  void leave(const Entry& entry) const { leave(entry.fileText()); }

  // The recovery of a studio opening now; the repair is the test's own, noting every folder.
  // The outcome of every write it hands over is kept in `told`.
  std::unique_ptr<Recovery> open() {
    auto recovery = std::make_unique<Recovery>(
        journal, [this] { return now; }, main,
        [this](const std::filesystem::path& parts) {
          std::lock_guard lock(mutex);
          repaired.push_back(parts);
        });
    recovery->written = [this](const Platform::Expected<void>& outcome) {
      told.push_back(outcome ? std::nullopt : std::optional(outcome.error().sentence));
    };
    return recovery;
  }

  // Notes the running service and waits until the journal's queue has written it and the main
  // queue has heard how it went.
  void noteAndWait(Recovery& recovery, const Recovery::Running& running) {
    recovery.note(running);
    journal.waitForWrites();
    main.runUntilIdle();
  }

  // Prepares and runs the main queue until the preparation is done; a bounded wait, since the
  // repair runs on a queue of its own.
  void prepare(Recovery& recovery) {
    bool done = false;
    recovery.prepare([&done] { done = true; });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done && std::chrono::steady_clock::now() < giveUp) {
      main.runUntilIdle();
      std::this_thread::yield();
    }
    ASSERT_TRUE(done);
  }

  std::optional<nlohmann::json> written() const {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return nlohmann::json::parse(in);
  }

  std::vector<std::filesystem::path> repairs() {
    std::lock_guard lock(mutex);
    return repaired;
  }

  TestSupport::TemporaryFolder folder;
  const std::filesystem::path file = folder / "carry-on journal.json";
  Platform::ManualMainQueue main;
  Date now = lastBeat;
  TestSupport::FaultyFileSystem files{TestSupport::FileStep::rename, "carry-on journal.json"};
  SupportKit::CrashJournal journal{file, 60, &main, [this] { return now; }, files};
  std::mutex mutex;
  std::vector<std::filesystem::path> repaired;
  // The outcomes of the writes handed over, in order: none for a success, else the sentence.
  std::vector<std::optional<std::string>> told;

  RecoveryTest() { files.limit = 0; }
};

}  // namespace RecoveryFixture
