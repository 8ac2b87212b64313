#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "BrevaneWeb/WebFailure.h"
#include "Pellora/PelloraAPI.h"
#include "Pellora/Upload/PendingStore.h"
#include "Pellora/Upload/PendingUpload.h"
#include "Platform/Dispatch/CancellableSleep.h"
#include "Platform/Dispatch/Cancellation.h"
#include "Platform/Time/Date.h"

namespace Pellora {

// Carries one pending upload to the end: checks that it still belongs to the signed-in user and
// that its trimmed file is whole, reserves it (or renews a reservation about to close, or one
// whose parts could not carry the file), sends every part the service has not accepted,
// finishes it, marks the sent sermon and cleans up.
// Every change to the upload is saved before the next step, so a run ended by a failure, a
// cancellation or a crash carries on from the last accepted part when it runs again on the
// saved upload. Keeps no state of its own; its caller runs one `run` or `discard` at a time
// over a store, on a worker thread.
class SermonUploader {
 public:
  template <class T>
  using Result = BrevaneWeb::WebResult<T>;
  using Clock = std::function<Platform::Date()>;
  // Pauses between attempts; whether the whole pause passed uncancelled.
  using Sleeper = std::function<bool(std::chrono::nanoseconds, const Platform::Cancellation&)>;
  // The share of the file the service has accepted, 0 to 1; called on the run's thread.
  using Progress = std::function<void(double)>;

  static const BrevaneWeb::Problem otherAccount;
  static const BrevaneWeb::Problem missingFile;
  static const BrevaneWeb::Problem unreadableFile;

  SermonUploader(PelloraAPI api, PendingStore store,
                 std::vector<std::chrono::nanoseconds> retryDelays,
                 Clock now = &Platform::Date::now, Sleeper sleep = &Platform::sleepUnlessCancelled);

  // The service's sermon id once the upload is finished; otherwise the failure, with the upload
  // as last saved left in the store for the next run.
  Result<std::string> run(PendingUpload upload, const Progress& progress,
                          const Platform::Cancellation& cancellation = {}) const;

  // Gives the upload up: aborts its reservation at the service, whatever comes of that, and
  // deletes its file and "pending.json".
  void discard(const PendingUpload& upload, const Platform::Cancellation& cancellation = {}) const;

 private:
  Result<Reservation> reserve(PendingUpload& upload,
                              const Platform::Cancellation& cancellation) const;
  Result<void> sendParts(PendingUpload& upload, int file, const Progress& progress,
                         const Platform::Cancellation& cancellation) const;
  Result<void> finish(PendingUpload& upload, const Platform::Cancellation& cancellation) const;
  // Tries the step once per retry delay, pausing that long after each failure that may pass,
  // and then once more; any other failure is final at once.
  Result<void> withRetries(const std::function<Result<void>()>& step,
                           const Platform::Cancellation& cancellation) const;
  void markSent(const PendingUpload& upload) const;

  PelloraAPI api_;
  PendingStore store_;
  std::vector<std::chrono::nanoseconds> retryDelays_;
  Clock now_;
  Sleeper sleep_;
};

}  // namespace Pellora
