// The recorder's watch over its disk, and what a fault means: a new part or the end.
#include <fcntl.h>

#include <algorithm>
#include <string>

#include "OutputKit/Recorder/Recorder.h"
#include "OutputKit/Recorder/RecorderEvent.h"
#include "OutputKit/Recorder/RecordingPlan.h"

namespace OutputKit {

namespace {

// Flushes a file or a folder to the disk itself; one that cannot be opened is passed over.
void flushToDisk(Platform::FileSystem& files, const std::filesystem::path& path, int flags) {
  const Platform::Expected<int> descriptor = files.open(path, flags | O_RDONLY | O_CLOEXEC, 0);
  if (!descriptor) return;
  (void)files.flush(*descriptor);
  (void)files.close(*descriptor);
}

}  // namespace

void Recorder::watchDisk(const Part& part) {
  // Intervals are measured on the host clock: a wall clock set back or forward by hand would
  // stop the flushes for as long, or fake a disk that stopped responding.
  const Platform::MediaTime now = clock().now();
  if (diskCheck_) {
    if (now.seconds(*diskCheck_) > diskTimeout) fail(std::nullopt, {.hung = true});
    return;
  }
  diskCheck_ = now;
  const bool flush = !lastFlush_ || now.seconds(*lastFlush_) >= settings_.flushSeconds;
  if (flush) lastFlush_ = now;
  diskQueue_.async([this, file = part->url(), flush, now, weak = std::weak_ptr(part)] {
    const DiskReading reading = readDisk(file, flush);
    queue_.async([this, reading, now, weak] { diskChecked(reading, now, weak); });
  });
}

Recorder::DiskReading Recorder::readDisk(const std::filesystem::path& part, bool flush) {
  if (settings_.diskStall > 0) environment_.stall(settings_.diskStall, stalls_.get_token());
  DiskReading reading;
  reading.folderExists = environment_.files->exists(settings_.folder);
  // This system has one figure for free space, so the check reads it once.
  if (const std::optional<std::int64_t> free = environment_.freeBytes(settings_.folder)) {
    reading.room = roomFor(*free);
  }
  reading.size = RecordingPlan::size(part);
  if (flush && reading.folderExists) {
    flushToDisk(*environment_.files, part, 0);
    flushToDisk(*environment_.files, settings_.folder, O_DIRECTORY);
  }
  return reading;
}

void Recorder::diskChecked(const DiskReading& reading, const Platform::MediaTime& begun,
                           const std::weak_ptr<RecordingPart>& part) {
  diskCheck_.reset();
  if (!run_) return;
  if (!reading.folderExists) {
    fail(std::nullopt, {.unplugged = true});
    return;
  }
  const bool slow = clock().now().seconds(begun) > slowDiskSeconds;
  publish([&](Status& status) {
    status.roomSeconds = reading.room;
    status.slowDisk = slow;
  });
  if (reading.room && *reading.room <= 0) {
    fail(std::nullopt, {.full = true});
    return;
  }
  if (!split_ && current_ && part.lock() == current_ && partLimit_ && reading.size >= *partLimit_) {
    split_ = NextPart{};
  }
}

void Recorder::fail(const std::optional<Platform::Failure>& error, FaultKind kind) {
  if (!run_) return;
  const double seconds = status().seconds;
  const bool gone = kind.unplugged || !environment_.files->exists(settings_.folder);
  bool full = kind.full;
  if (!gone && !full && !kind.hung) {
    const std::optional<std::int64_t> free = environment_.freeBytes(settings_.folder);
    full = !free || *free < fullBelowBytes;
  }
  if (error) {
    // The journal cannot mark a part of a line private, so the description stays out of it.
    logger_.error("recording write error " + std::string(error->code.category().name()) + " " +
                  std::to_string(error->code.value()) + ": <private>");
  }
  const Platform::MediaTime now = clock().now();
  std::erase_if(retries_,
                [&](const Platform::MediaTime& retry) { return now.seconds(retry) > 60; });

  if (gone) return stopForFault(faultSentence(RecordingFault::unplugged, seconds));
  if (kind.hung) return stopForFault(faultSentence(RecordingFault::stoppedResponding, seconds));
  if (full) return stopForFault(faultSentence(RecordingFault::full, seconds));
  if (!error || retries_.size() >= static_cast<std::size_t>(retriesPerMinute)) {
    return stopForFault(faultSentence(RecordingFault::writeError, seconds, error));
  }
  // A new part at the next picture, named with the time then.
  retries_.push_back(now);
  if (current_) finishPart(current_);
  ++run_->part;
  record({.recorder = "part ended by a write error; the next part begins at the next frame",
          .run = run_->name});
}

void Recorder::stopForFault(const std::string& sentence) {
  publish([&](Status& status) { status.problem = sentence; });
  record({.recorder = "recording stopped by a fault", .problem = sentence});
  endRun();
  if (closing_) finishPart(closing_);
  settle();
}

}  // namespace OutputKit
