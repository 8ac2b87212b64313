/*
 * Carries one upload from its saved state to a finished sermon: reserve, send the missing parts,
 * finish, mark as sent, clear the store. Each step changes the `PendingUpload` and saves it before
 * going on, so a later run enters with the saved state and skips what is done. A save that fails
 * ends the run. Signing, sending and finishing go through `withRetries`, while reserving is tried
 * once per run.
 */
#include "Pellora/Upload/SermonUploader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "Pellora/ClipAnswers.h"
#include "Platform/Base/Descriptor.h"

namespace Pellora {

using BrevaneWeb::Problem;

const Problem SermonUploader::otherAccount{
    Problem::Kind::refused,
    "This upload was started with another account. Sign in with that account, or discard it."};
const Problem SermonUploader::missingFile{
    Problem::Kind::refused,
    "The prepared recording is missing. Discard this upload and send the sermon again."};
const Problem SermonUploader::unreadableFile{Problem::Kind::refused,
                                             "The prepared recording couldn't be read."};

namespace {

// `withRetries` does not repeat a step that failed with this code; `finish` counts those failures
// instead.
constexpr char completeFailed[] = "complete_failed";

// Starts the upload over under a new key: the next reservation request is a new one.
void renew(PendingUpload& upload) {
  upload.idempotencyKey = PendingUpload::newIdempotencyKey();
  upload.reserveAttempted = false;
  upload.reservation.reset();
  upload.completedParts.clear();
  upload.completeFailures = 0;
}

// Gives the store's failure the result type of the upload steps, so each can return it directly.
BrevaneWeb::WebResult<void> saved(const PendingStore& store, const PendingUpload& upload) {
  if (auto written = store.save(upload); !written) {
    return BrevaneWeb::failedWith(std::move(written.error()));
  }
  return {};
}

// Whether the file holds exactly the bytes the upload was made with; an empty one holds no
// sermon.
bool isWhole(const PendingUpload& upload) {
  const auto path = upload.file.filePath();
  if (!path) return false;
  std::error_code error;
  const auto size = std::filesystem::file_size(*path, error);
  // A size that cannot be read counts as not whole, so `run` answers with `missingFile` for a
  // deleted file and a changed one alike.
  return !error && size > 0 && static_cast<std::int64_t>(size) == upload.byteSize;
}

// Fills `buffer` with the part's bytes; a file now shorter than the part is unreadable.
BrevaneWeb::WebResult<void> readPart(int file, const PartPlan::Bytes& range, std::string& buffer) {
  // `sendParts` passes the same buffer for every part; the resize also shortens it for the last
  // one.
  buffer.resize(static_cast<std::size_t>(range.length()));
  std::size_t filled = 0;
  while (filled < buffer.size()) {
    // One read may return less than asked. For the part from 10 to 20, a first read of 4 bytes is
    // followed by one for 6 bytes at offset 14. `pread` takes its offset as an argument, so no
    // file position carries over between parts.
    const ssize_t got = ::pread(file, buffer.data() + filled, buffer.size() - filled,
                                static_cast<off_t>(range.begin + static_cast<off_t>(filled)));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      return BrevaneWeb::failedWith(Platform::Failure{
          std::error_code(errno, std::generic_category()), SermonUploader::unreadableFile.message});
    }
    // End of file before the part is full: returning here also keeps the loop from running
    // forever.
    if (got == 0) return BrevaneWeb::failedWith(SermonUploader::unreadableFile);
    filled += static_cast<std::size_t>(got);
  }
  return {};
}

}  // namespace

SermonUploader::SermonUploader(PelloraAPI api, PendingStore store,
                               std::vector<std::chrono::nanoseconds> retryDelays, Clock now,
                               Sleeper sleep)
    : api_(std::move(api)),
      store_(std::move(store)),
      retryDelays_(std::move(retryDelays)),
      now_(std::move(now)),
      sleep_(std::move(sleep)) {}

SermonUploader::Result<std::string> SermonUploader::run(
    PendingUpload upload, const Progress& progress,
    const Platform::Cancellation& cancellation) const {
  const auto session = api_.account()->current();
  // Checked before any request or save, so another user's run leaves the upload as it was.
  if (!session || session->userID != upload.userID) return BrevaneWeb::failedWith(otherAccount);
  if (!isWhole(upload)) return BrevaneWeb::failedWith(missingFile);

  // A reservation about to close with parts still missing is given up and made anew, and so is
  // one that cannot carry this file (an earlier version took whatever part size it was given).
  if (upload.reservation && (!ClipAnswers::carries(*upload.reservation, upload.byteSize) ||
                             (upload.isExpired(now_()) && !upload.isAllSent()))) {
    (void)api_.abort(upload.churchID, upload.reservation->sermonVideoID, cancellation);
    // Done whatever the abort returned. The new key matters: asking with the old one could bring
    // back the reservation just given up.
    renew(upload);
    if (auto done = saved(store_, upload); !done) return tl::unexpected(std::move(done.error()));
  }
  // Also updates `upload`, so the steps below can rely on `upload.reservation` being set.
  const auto reservation = reserve(upload, cancellation);
  if (!reservation) return tl::unexpected(reservation.error());
  // A resumed upload reports the share already accepted here, before its first new part.
  progress(upload.fraction());

  // `isWhole` has already made sure that the address has a file path, so the dereference holds.
  const Platform::Descriptor file(::open(upload.file.filePath()->c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    return BrevaneWeb::failedWith(
        Platform::Failure{std::error_code(errno, std::generic_category()), missingFile.message});
  }
  if (auto sent = sendParts(upload, file.get(), progress, cancellation); !sent) {
    return tl::unexpected(std::move(sent.error()));
  }
  if (auto finished = finish(upload, cancellation); !finished) {
    return tl::unexpected(std::move(finished.error()));
  }
  // Marked before the pending upload is removed: a crash between the two leaves an upload to
  // finish again, not a sent sermon without its mark.
  markSent(upload);
  store_.remove(upload);
  return reservation->sermonID;
}

void SermonUploader::discard(const PendingUpload& upload,
                             const Platform::Cancellation& cancellation) const {
  if (upload.reservation) {
    (void)api_.abort(upload.churchID, upload.reservation->sermonVideoID, cancellation);
  }
  // Runs even when the abort failed, so the user can discard an upload while offline.
  store_.remove(upload);
}

SermonUploader::Result<Reservation> SermonUploader::reserve(
    PendingUpload& upload, const Platform::Cancellation& cancellation) const {
  if (upload.reservation) return *upload.reservation;
  // Saved before asking, so that a run after a lost answer or a crash asks with the same key
  // and the service gives back the reservation it already made.
  upload.reserveAttempted = true;
  // If this fails nothing has been asked yet, so no reservation exists that the disk does not know
  // of.
  if (auto done = saved(store_, upload); !done) return tl::unexpected(std::move(done.error()));
  auto reserved = api_.reserve(upload.churchID, upload.byteSize, upload.durationSeconds,
                               upload.fileName, upload.idempotencyKey, upload.source, now_(),
                               cancellation);
  if (reserved) {
    upload.reservation = *reserved;
    // Should this save fail, the file still holds the key from the save above, and the next run
    // asks with it again.
    if (auto done = saved(store_, upload); !done) return tl::unexpected(std::move(done.error()));
    return reserved;
  }
  // Any failure other than a refusal leaves the key in place, because the request may have
  // arrived.
  const Problem* problem = BrevaneWeb::problemIn(reserved.error());
  if (problem && problem->kind == Problem::Kind::refused) {
    // The service will not take this request: the next run asks anew.
    renew(upload);
    if (auto done = saved(store_, upload); !done) return tl::unexpected(std::move(done.error()));
  }
  return reserved;
}

SermonUploader::Result<void> SermonUploader::sendParts(
    PendingUpload& upload, int file, const Progress& progress,
    const Platform::Cancellation& cancellation) const {
  // Requires a reservation, which `run` ensures through `reserve`. The reference stays good
  // because nothing in this loop replaces it.
  const Reservation& reservation = *upload.reservation;
  const PartPlan plan{upload.byteSize, reservation.partSize};
  std::string bytes;
  for (std::int64_t n = 1; n <= plan.totalParts(); ++n) {
    // Tested part by part, so gaps are filled: with 1 and 3 accepted out of 4, parts 2 and 4 are
    // sent.
    if (upload.completedParts.contains(n)) continue;
    if (cancellation.isCancelled()) return BrevaneWeb::failedWith(BrevaneWeb::Cancelled{});
    // Read once, outside the retries; each attempt sends the same bytes from memory.
    if (auto read = readPart(file, plan.range(n), bytes); !read) return read;
    // Each attempt signs again: a signed address may have expired while we waited.
    auto sent = withRetries(
        [&]() -> Result<void> {
          const auto signedPart =
              api_.signPart(upload.churchID, reservation.sessionID, n, cancellation);
          // Returned from inside the step, so a failed signing is retried under the same rules as
          // a failed sending.
          if (!signedPart) return tl::unexpected(signedPart.error());
          return api_.put(bytes, *signedPart, cancellation);
        },
        cancellation);
    if (!sent) return sent;
    // Recorded only after the service took the part. A crash before the save below costs one part
    // sent twice, never one skipped.
    upload.completedParts.insert(n);
    if (auto done = saved(store_, upload); !done) return done;
    progress(upload.fraction());
  }
  return {};
}

SermonUploader::Result<void> SermonUploader::finish(
    PendingUpload& upload, const Platform::Cancellation& cancellation) const {
  const std::string& video = upload.reservation->sermonVideoID;
  auto finished = withRetries(
      [&] { return api_.complete(upload.churchID, video, cancellation); }, cancellation);
  if (finished) return finished;
  const Problem* problem = BrevaneWeb::problemIn(finished.error());
  // Other failures leave parts and count alone, and the next run goes straight to finishing.
  if (!problem || problem->code != completeFailed) return finished;
  // The service could not join the parts it holds: once may pass, a second time every part
  // goes again under the same reservation.
  if (++upload.completeFailures > 1) {
    // The first such failure saves a count of 1, and the next run finishes again without sending
    // anything. The second makes it 2, which empties the parts and resets the count, so the run
    // after that sends everything.
    upload.completedParts.clear();
    upload.completeFailures = 0;
  }
  if (auto done = saved(store_, upload); !done) return done;
  // The run still fails after this bookkeeping; its effect shows in the next run.
  return finished;
}

SermonUploader::Result<void> SermonUploader::withRetries(
    const std::function<Result<void>()>& step, const Platform::Cancellation& cancellation) const {
  // Tries once before each delay and once after the last: two delays allow three attempts, an
  // empty list exactly one.
  for (const auto delay : retryDelays_) {
    auto outcome = step();
    if (outcome) return outcome;
    const Problem* problem = BrevaneWeb::problemIn(outcome.error());
    // Only a problem of kind `retry` is worth waiting for; the rest goes back to the caller at
    // once.
    if (!problem || problem->kind != Problem::Kind::retry || problem->code == completeFailed) {
      return outcome;
    }
    // A false answer from the sleeper ends the step as cancelled, without another attempt.
    if (!sleep_(delay, cancellation)) return BrevaneWeb::failedWith(BrevaneWeb::Cancelled{});
  }
  // The last attempt's outcome is returned as it is, whatever its kind.
  return step();
}

void SermonUploader::markSent(const PendingUpload& upload) const {
  // Without a source mark there is no fingerprint to record, so the sermon is finished but not
  // marked.
  if (!upload.source) return;
  const Reservation& reservation = *upload.reservation;
  // Taken once, so the mark and the call that adds it carry the same moment.
  const Platform::Date now = now_();
  store_.marks().add({upload.source->fingerprint, reservation.sermonVideoID, reservation.sermonID,
                      now, upload.source->start, upload.source->end,
                      SentSermon::Status::processing},
                     upload.churchID, now);
}

}  // namespace Pellora
