/*
 * Turns a thread's scheduling result into a record where a grant is explained by its level and
 * giver, ordinary work by its refusals.
 */
#include "StreamEngine/Records/SchedulingNote.h"

namespace StreamEngine {

SchedulingNote SchedulingNote::of(const Platform::ThreadScheduling& scheduling) {
  using Granted = Platform::ThreadScheduling::Granted;
  SchedulingNote note{scheduling.thread, "ordinary"};
  switch (scheduling.granted) {
    case Granted::realTime:
      note.granted = "real-time";
      break;
    case Granted::highPriority:
      note.granted = "high priority";
      break;
    case Granted::ordinary:
      note.refusals = scheduling.refusals;
      // Leaves before level and by are filled, so both stay absent here.
      return note;
  }
  note.level = scheduling.level;
  note.by = scheduling.by == Platform::ThreadScheduling::By::system ? "system" : "RealtimeKit";
  return note;
}

}  // namespace StreamEngine
