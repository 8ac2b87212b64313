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
      queue_.sync([this, at] { beatOnQueue(at); });
    });
  } else {
    heartbeat_ = queue_.repeating(heartbeatEvery, [this] { beatOnQueue(clock_()); });
  }
}

CrashJournal::~CrashJournal() { heartbeat_.cancel(); }

std::error_code CrashJournal::replaceFile(const Entry& entry) {
  std::string text;
  try {
    text = entry.fileText();
  } catch (const std::exception&) {
    return std::make_error_code(std::errc::invalid_argument);
  }
  return StreamBase::DurableWrite::write(text, file_, files_);
}

std::error_code CrashJournal::write(const Entry& entry) {
  return queue_.sync([this, &entry] {
    const std::error_code error = replaceFile(entry);
    if (!error) current_ = entry;
    return error;
  });
}

void CrashJournal::end() {
  queue_.sync([this] {
    current_.reset();
    files_.remove(file_);
  });
}

void CrashJournal::beatOnQueue(Platform::Date at) {
  if (!current_) return;
  Entry stamped = *current_;
  stamped.time = at;
  if (!replaceFile(stamped)) current_ = std::move(stamped);
}

std::optional<CrashJournal::Entry> CrashJournal::unfinished(double youngerThan,
                                                            Platform::Date now) const {
  const std::optional<std::string> text = Platform::readWholeFile(file_);
  if (!text) return std::nullopt;
  try {
    Entry entry = StreamBase::decodeJson<Entry>(*text);
    if (now.seconds(entry.time) < youngerThan) return entry;
  } catch (const StreamBase::DecodingError&) {
  }
  return std::nullopt;
}

}  // namespace SupportKit
