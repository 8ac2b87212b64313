#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>

#include "Platform/Base/Failure.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/RepeatingTimer.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Files/FileSystem.h"
#include "Platform/Files/PosixFileSystem.h"
#include "Platform/Time/Date.h"
#include "SupportKit/CrashJournalEntry.h"

namespace SupportKit {

// Owns the small file that says what the running service is doing ("carry-on journal.json"):
// each write replaces it durably, a heartbeat restamps the current entry once per interval,
// and a clean end deletes it. A file left behind tells the next start that a service stopped
// unexpectedly. Writes, heartbeats and the end run on the queue "Tessary crash journal".
class CrashJournal {
 public:
  using Entry = CrashJournalEntry;
  using Clock = std::function<Platform::Date()>;
  // Told the outcome of one write, on the journal's queue.
  using Written = std::function<void(const Platform::Expected<void>& outcome)>;

  // Neither reads, writes nor deletes the file. The heartbeat (every `heartbeatEvery` seconds,
  // finite and above 0) runs on the journal's queue; given `ticks`, that queue's timer drives
  // it instead (a test's virtual clock) and each tick is carried onto the journal's queue.
  CrashJournal(std::filesystem::path file, double heartbeatEvery,
               Platform::MainQueue* ticks = nullptr, Clock clock = &Platform::Date::now,
               Platform::FileSystem& files = Platform::PosixFileSystem::shared());
  ~CrashJournal();
  CrashJournal(const CrashJournal&) = delete;
  CrashJournal& operator=(const CrashJournal&) = delete;

  const std::filesystem::path& file() const { return file_; }

  // Replaces the file with the entry, which becomes the current one; waits until it is on
  // disk. On failure the current entry and the file stay as they were; the failure is the
  // durable write's, or `std::errc::invalid_argument` for an entry that cannot be encoded.
  [[nodiscard]] Platform::Expected<void> write(const Entry& entry);
  // Hands the entry over to replace the file on the journal's queue and returns at once, so
  // that the caller never waits for the disk. An entry handed over while an earlier one still
  // waits to be written takes its place: only the newest is written, and only its `written` is
  // told, after the write, with the outcome `write` would have given.
  void hand(Entry entry, Written written);
  // Waits until every entry handed over so far has been written or has failed.
  void waitForWrites();

  // Forgets the current entry and deletes the file; never fails.
  void end();

  // The entry left in the file when it is younger than `youngerThan` seconds at `now` (one
  // dated after `now` counts as young); nothing for a missing, damaged or too old file. Runs on
  // the caller's thread and changes nothing.
  std::optional<Entry> unfinished(double youngerThan, Platform::Date now) const;

 private:
  struct Handed {
    Entry entry;
    Written written;
  };

  void beatOnQueue(Platform::Date at);
  void writeHanded();
  Platform::Expected<void> replaceFile(const Entry& entry);

  const std::filesystem::path file_;
  Platform::FileSystem& files_;
  const Clock clock_;
  std::optional<Entry> current_;  // touched only on queue_
  std::mutex handedLock_;
  // The newest entry handed over and not yet taken up by the queue; while there is one, a
  // write of it is on its way to the queue.
  std::optional<Handed> handed_;
  Platform::SerialQueue queue_{"Tessary crash journal", Platform::QualityOfService::utility};
  Platform::RepeatingTimer heartbeat_;  // last: stopped first
};

}  // namespace SupportKit
