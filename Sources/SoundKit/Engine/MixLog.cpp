#include "SoundKit/Engine/MixLog.h"

#include <string>

#include "Platform/Dispatch/ThreadName.h"
#include "SoundKit/Engine/MixSource.h"

namespace SoundKit {

namespace {

std::string sentence(MixLog::Line line, const std::string& id, std::int64_t first,
                     std::int64_t second) {
  const std::string source = "Sound source " + id;
  switch (line) {
    case MixLog::Line::recovery:
      return source + " was more than 100 ms out of step: recovery " + std::to_string(first);
    case MixLog::Line::offHostClock:
      return source + " is not paced by the host clock as it said: following its clock instead";
    case MixLog::Line::readAheadCut:
      return source + " arrives too late to be read " + std::to_string(first) +
             " ms ahead: " + std::to_string(second) + " ms";
  }
  return source;
}

}  // namespace

MixLog::MixLog(Platform::Logger logger) : logger_(std::move(logger)), writer_([this] { run(); }) {}

MixLog::~MixLog() {
  ending_.store(true);
  wake_.release();
  writer_.join();
}

void MixLog::say(Line line, const std::shared_ptr<MixSource>& source, std::int64_t first,
                 std::int64_t second) noexcept {
  const std::int64_t next = said_.now();
  if (next - written_.now() >= slots) return;
  Note& note = notes_[static_cast<std::size_t>(next % slots)];
  note.line = line;
  note.source = source;  // the slot was emptied by the writer, so nothing is released here
  note.first = first;
  note.second = second;
  said_.raise(1);
  wake_.release();
}

void MixLog::run() {
  Platform::nameCurrentThread("Tessary sound log");
  for (;;) {
    wake_.acquire();
    writeQueued();
    if (ending_.load()) {
      writeQueued();
      return;
    }
  }
}

void MixLog::writeQueued() {
  const std::int64_t end = said_.now();
  for (std::int64_t i = written_.now(); i < end; ++i) {
    Note& note = notes_[static_cast<std::size_t>(i % slots)];
    logger_.notice(sentence(note.line, note.source->key.id.rawValue, note.first, note.second));
    note.source.reset();
    written_.raise(1);
  }
}

}  // namespace SoundKit
