#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "Platform/Time/RealTimePolicy.h"

namespace Platform {

// What scheduling a thread got when it asked for better than ordinary work: real-time
// scheduling for the threads that drive pictures and sound, a higher priority for the encoders
// and the recorder. Each asks the system first and, when it refuses (a desktop user lacks the
// privilege), the desktop's RealtimeKit.
struct ThreadScheduling {
  enum class Granted { realTime, highPriority, ordinary };
  enum class By { system, realtimeKit, nobody };

  std::string thread;  // its label
  Granted granted = Granted::ordinary;
  int level = 0;  // the real-time priority, or the nice value; 0 when ordinary
  By by = By::nobody;
  // When ordinary: why the system and RealtimeKit refused, one sentence each.
  std::vector<std::string> refusals = {};

  bool operator==(const ThreadScheduling&) const = default;
};

// The book of what each thread of the process got: the latest outcome of each label, in the
// order the labels first asked. Whoever writes a log reads it and says each outcome once. Any
// thread but a real-time one in its loop.
struct SchedulingBook {
  static void note(ThreadScheduling scheduling);
  static std::vector<ThreadScheduling> all();
};

// What became of a thread's own SCHED_FIFO request (`asked`, made on that thread with
// `RealTimePolicy::request`), completed with RealtimeKit's SCHED_RR on its behalf, by its kernel
// thread id, when the system refused; noted in the book under `thread`. It waits for the bus (a
// second at most a call), so it runs before a real-time thread's loop or on another thread.
ThreadScheduling completeRealTime(pid_t id, const std::string& thread, RealTimeOutcome asked);

// Asks for the nice value `nice` (below 0) for the calling thread: from the system, from
// RealtimeKit when that is refused. Noted in the book under `thread`.
ThreadScheduling askHighPriority(const std::string& thread, int nice);

}  // namespace Platform
