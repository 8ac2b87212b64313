#pragma once

#include "Platform/Log/Logger.h"
#include "Platform/RealTime/LineQueue.h"

namespace RenderKit {

// The lines the render thread has to log — a change of the previews' shed level, the live
// picture turning to its fallback and back, the outcome of asking for real-time scheduling —
// written by the thread "Tessary render log", so the render thread never formats, redacts or
// writes a line itself. The queue holds 64 notes; a note that finds it full is dropped.
class RenderNotes {
 public:
  enum class Kind {
    shedLevel,        // `value` is the new level
    fallback,         // the live picture shows its fallback
    sceneAgain,       // the live picture shows its scene again
    realTimeRefused,  // `value` is the system's error number
    realTimeGranted,
  };

  explicit RenderNotes(Platform::Logger log);

  // The render thread only (one thread at a time).
  void say(Kind kind, int value = 0);

 private:
  struct Note {
    Kind kind = Kind::shedLevel;
    int value = 0;
  };

  static void write(const Note& note, const Platform::Logger& log);

  Platform::LineQueue<Note> lines_;
};

}  // namespace RenderKit
