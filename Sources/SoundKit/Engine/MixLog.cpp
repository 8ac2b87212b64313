/*
 * Turns compact notes from the mix thread into readable log lines. `say` queues only a line kind,
 * two numbers and a reference to the source; the text is built in `write`, on the queue's side,
 * where allocating strings does not hold up the mix.
 */
#include "SoundKit/Engine/MixLog.h"

#include <string>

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
  // Reached only by a value that is none of the enumerators, since each case returns.
  return source;
}

}  // namespace

MixLog::MixLog(Platform::Logger logger)
    : lines_("Tessary sound log", std::move(logger), slots, &MixLog::write) {}

void MixLog::say(Line line, const std::shared_ptr<MixSource>& source, std::int64_t first,
                 std::int64_t second) noexcept {
  // The note's source is a new reference to a source the mix still holds, so a dropped note
  // frees nothing here.
  lines_.say(Note{line, source, first, second});
}

// Reads the name through the note's own reference, so `say` must be given a non-null source.
void MixLog::write(const Note& note, const Platform::Logger& log) {
  log.notice(sentence(note.line, note.source->key.id.rawValue, note.first, note.second));
}

}  // namespace SoundKit
