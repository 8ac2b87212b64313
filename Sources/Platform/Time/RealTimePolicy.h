#pragma once

#include <string>

namespace Platform {

// What became of a request for real-time scheduling. Plain data, so the thread that asked keeps
// it without allocating; whoever owns the thread words it and logs it once.
struct RealTimeOutcome {
  bool granted = false;
  int priority = 0;  // the SCHED_FIFO priority asked for
  int error = 0;     // the system's reason for a refusal (an errno value)

  // One line for the log, such as "Real-time scheduling was refused (Operation not permitted);
  // the thread runs at normal priority."
  std::string sentence() const;

  bool operator==(const RealTimeOutcome&) const = default;
};

// Best-effort real-time scheduling for the threads that drive pictures and sound. The thread
// asks once, before its loop; a refusal (a user's session usually lacks the privilege) leaves it
// at normal priority, which works, only with less protection from a busy machine.
struct RealTimePolicy {
  // Sets the calling thread's policy and priority; 0 or the errno value of the refusal.
  using Scheduler = int (*)(int policy, int priority);

  // The system's: SCHED_FIFO for the calling thread alone, not passed on to child processes.
  static int systemScheduler(int policy, int priority);

  // The SCHED_FIFO priority for work that falls due every `periodSeconds` (finite, above 0; the
  // program stops otherwise): the shorter the period, the higher, as the deadline is nearer. All
  // stay low, below the kernel's own interrupt threads, so an overrunning handler cannot starve
  // the system.
  static int priority(double periodSeconds);

  // Asks for SCHED_FIFO at `priority(periodSeconds)` for the calling thread.
  static RealTimeOutcome request(double periodSeconds, Scheduler scheduler = systemScheduler);
};

}  // namespace Platform
