/*
 * Turns small kind-and-number notes into log sentences: `say` only queues a note, and `write`,
 * handed to the queue at construction, builds the text and picks the log level later.
 */
#include "RenderKit/Rendering/Internal/RenderNotes.h"

#include <string>
#include <system_error>
#include <utility>

namespace RenderKit {

RenderNotes::RenderNotes(Platform::Logger log)
    : lines_("Tessary render log", std::move(log), 64, &RenderNotes::write) {}

void RenderNotes::say(Kind kind, int value) { lines_.say(Note{kind, value}); }

void RenderNotes::write(const Note& note, const Platform::Logger& log) {
  switch (note.kind) {
    case Kind::shedLevel:
      log.notice("previews slowed to level " + std::to_string(note.value));
      return;
    case Kind::fallback:
      log.notice("Live shows its fallback: every picture input of its scene is gone");
      return;
    case Kind::sceneAgain:
      log.notice("Live shows its scene again");
      return;
    case Kind::realTimeRefused:
      // The value is read as an errno and put into words through the system category, so EPERM
      // ends the line with "Operation not permitted".
      log.error("the render thread could not be given real-time scheduling: " +
                std::system_category().message(note.value));
      return;
    case Kind::realTimeGranted:
      log.notice("the render thread has real-time scheduling now");
      return;
  }
}

}  // namespace RenderKit
