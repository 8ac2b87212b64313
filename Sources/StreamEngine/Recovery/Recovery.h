#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Failure.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Time/Date.h"
#include "StreamEngine/Recovery/RecoveryDestination.h"
#include "StreamEngine/Recovery/RecoveryOffer.h"
#include "StreamEngine/Recovery/RecoveryResume.h"
#include "StreamEngine/Recovery/RecoveryRunning.h"
#include "SupportKit/CrashJournal.h"

namespace StreamEngine {

// Keeps the crash journal in step with the running service and, after the app stopped during a
// service, offers for a week to carry that service on: the interrupted recording is repaired
// first, then the recording restarts with the next part, the stream goes back to the same
// destinations and the same scene back on Live. What cannot be restored becomes sentences for
// the operator. Everything runs on the main queue; the repair runs on a queue of its own, and
// the journal writes what `note` hands it on its own.
class Recovery {
 public:
  using Destination = RecoveryDestination;
  using Running = RecoveryRunning;
  using Offer = RecoveryOffer;
  using Resume = RecoveryResume;
  using Clock = std::function<Platform::Date()>;
  // Repairs the interrupted recording parts in a folder; slow work on files.
  using Repairing = std::function<void(const std::filesystem::path& folder)>;

  // An unfinished entry is offered while its last heartbeat is less than this old.
  static constexpr double offeredFor = Offer::lastsFor;
  // From this age on the offer is stale: taken for one from an earlier service.
  static constexpr double staleAfter = 43'200;

  // Reads the journal at once on the calling thread. `journal` and `main` outlive this object.
  Recovery(SupportKit::CrashJournal& journal, Clock now, Platform::MainQueue& main,
           Repairing repair = repairRecordings);
  ~Recovery();
  Recovery(const Recovery&) = delete;
  Recovery& operator=(const Recovery&) = delete;

  // Repairs the found entry's recording parts off the main queue, then runs `done` on the main
  // queue; runs `done` at once when there is nothing (left) to repair. A folder that is not an
  // absolute file URL is not repaired.
  void prepare(std::function<void()> done);

  // The current offer; absent when nothing was found, it lapsed, was carried on, dismissed or
  // replaced by a newly noted service, or its numbers are out of range.
  std::optional<Offer> offer() const;

  // Hands the running service to the journal when it differs from what was last handed over,
  // and returns at once: the journal writes it on its own queue, and the outcome comes back on
  // the main queue to `written`. After a failed write the same value is handed over again at
  // the next call. Ends any offer.
  void note(const Running& running);
  // Told on the main queue the outcome of each write `note` handed over.
  std::function<void(const Platform::Expected<void>& outcome)> written;
  // The service ended normally: the journal is removed.
  void ended();
  // The operator starts afresh: no offer; the journal is removed unless a service runs.
  void dismiss();
  // Carries the found service on; the sentences for the operator, none when all was restored.
  std::vector<std::string> carryOn(const Resume& resume);

  // The running service as last written to the journal.
  const std::optional<Running>& running() const { return running_; }
  std::int64_t crashes() const { return crashes_; }
  SupportKit::CrashJournal& journal() const { return journal_; }

  // The recorder's own repair of unfinished parts.
  static void repairRecordings(const std::filesystem::path& folder);

 private:
  SupportKit::CrashJournal::Entry entryFor(const Running& running) const;
  // Writes the running service at once, waiting for the disk; the failure is returned.
  Platform::Expected<void> noteNow(const Running& running);
  void wrote(const Running& running, const Platform::Expected<void>& outcome);
  void repaired();

  SupportKit::CrashJournal& journal_;
  const Clock now_;
  Platform::MainQueue& main_;
  const Repairing repair_;
  std::optional<SupportKit::CrashJournal::Entry> found_;
  bool repaired_ = false;
  bool carriedOn_ = false;
  std::optional<Running> running_;
  // The running service as last handed to the journal: written, or on its way.
  std::optional<Running> handed_;
  // How many services ended: the outcome of a write handed over before the last end is not
  // told.
  std::uint64_t ends_ = 0;
  std::int64_t crashes_ = 0;
  // Completions waiting for the repair under way; none when no repair runs.
  std::vector<std::function<void()>> waiting_;
  bool repairing_ = false;
  // What the repair's completion holds weakly: gone with this object.
  std::shared_ptr<Recovery*> self_ = std::make_shared<Recovery*>(this);
  Platform::SerialQueue repairs_{"Tessary recovery", Platform::QualityOfService::utility};
};

}  // namespace StreamEngine
