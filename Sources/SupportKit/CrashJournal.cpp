/*
 * Keeps one entry on disk in step with current_, its copy in memory. write(), the heartbeat and
 * writeHanded() all go through replaceFile() on queue_, and set current_ only once the disk write
 * has succeeded, so after a failure the next beat restamps the last stored entry. hand() reaches
 * the queue through a one-place slot with a lock of its own, while unfinished() reads the file
 * directly.
 */
#include "SupportKit/CrashJournal.h"

#include <utility>

#include "Platform/Files/ReadFile.h"
#include "StreamBase/Coding/Codec.h"
#include "StreamBase/DurableWrite.h"

namespace SupportKit {

CrashJournal::CrashJournal(std::filesystem::path file, double heartbeatEvery,
                           Platform::MainQueue* ticks, Clock clock, Platform::FileSystem& files)
    : file_(std::move(file)), files_(files), clock_(std::move(clock)) {
  // The timer is stopped before the journal goes, so its handler never outlives it.
  if (ticks) {
    heartbeat_ = ticks->repeating(heartbeatEvery, [this] {
      const Platform::Date at = clock_();
      // Waits for the beat, so the tick's handler returns only after the restamping has succeeded
      // or failed.
      queue_.sync([this, at] { beatOnQueue(at); });
    });
  } else {
    heartbeat_ = queue_.repeating(heartbeatEvery, [this] { beatOnQueue(clock_()); });
  }
}

CrashJournal::~CrashJournal() { heartbeat_.cancel(); }

Platform::Expected<void> CrashJournal::replaceFile(const Entry& entry) {
  std::string text;
  try {
    text = entry.fileText();
  } catch (const std::exception& error) {  // a number JSON cannot hold, or text not UTF-8
    return Platform::failed(std::make_error_code(std::errc::invalid_argument), error.what());
  }
  return StreamBase::DurableWrite::write(text, file_, files_);
}

Platform::Expected<void> CrashJournal::write(const Entry& entry) {
  return queue_.sync([this, &entry] {
    Platform::Expected<void> written = replaceFile(entry);
    if (written) current_ = entry;
    return written;
  });
}

void CrashJournal::hand(Entry entry, Written written) {
  bool onItsWay = false;
  {
    std::lock_guard hold(handedLock_);
    onItsWay = handed_.has_value();
    handed_ = Handed{std::move(entry), std::move(written)};
  }
  // A filled slot means a queued writeHanded() has yet to empty it. Of three quick calls, the
  // first queues the block and the other two only replace what it will find.
  if (!onItsWay) queue_.async([this] { writeHanded(); });
}

void CrashJournal::writeHanded() {
  std::optional<Handed> handed;
  {
    std::lock_guard hold(handedLock_);
    // Emptying the slot under the lock makes the next hand() queue a new block. The disk write
    // below runs with the lock released, so hand() is not held up by it.
    handed.swap(handed_);
  }
  if (!handed) return;
  const Platform::Expected<void> written = replaceFile(handed->entry);
  if (written) current_ = std::move(handed->entry);
  if (handed->written) handed->written(written);
}

void CrashJournal::waitForWrites() {
  queue_.sync([] {});
}

void CrashJournal::end() {
  queue_.sync([this] {
    // Without a current entry, later beats return early and cannot bring the deleted file back.
    current_.reset();
    (void)files_.remove(file_);
  });
}

void CrashJournal::beatOnQueue(Platform::Date at) {
  if (!current_) return;
  Entry stamped = *current_;
  stamped.time = at;
  if (replaceFile(stamped)) current_ = std::move(stamped);
}

std::optional<CrashJournal::Entry> CrashJournal::unfinished(double youngerThan,
                                                            Platform::Date now) const {
  const Platform::Expected<std::string> text = Platform::readWholeFile(file_);
  if (!text) return std::nullopt;
  try {
    Entry entry = StreamBase::decodeJson<Entry>(*text);
    // The limit is strict: an entry 30 seconds old passes for 31 but not for 30.
    if (now.seconds(entry.time) < youngerThan) return entry;
  } catch (const StreamBase::DecodingError&) {
  }
  return std::nullopt;
}

}  // namespace SupportKit
