/*
 * Seeks better scheduling for a thread, from the system first and from RealtimeKit after a
 * refusal, and records the outcome in one process-wide book. Both requests note their result under
 * the thread's label before returning it. The book's mutex is held only while the list is used,
 * not during the bus calls.
 */
#include "Platform/Time/ThreadScheduling.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <utility>

#include "Platform/Time/RealtimeKit.h"

namespace Platform {

namespace {

std::mutex bookLock;
// Made on first use. Callers hold bookLock for as long as they use the reference.
std::vector<ThreadScheduling>& book() {
  static std::vector<ThreadScheduling> entries;
  return entries;
}

std::string systemRefusal(int error) {
  return "The system refused (" + std::system_category().message(error) + ").";
}

// RealtimeKit's answer: granted at `level`, or one more refusal.
ThreadScheduling fromRealtimeKit(const std::string& thread, ThreadScheduling::Granted granted,
                                 const Expected<int>& answer, std::string refused) {
  // Starts out as ordinary, at level 0 and granted by nobody, which is what a double refusal
  // leaves in place.
  ThreadScheduling scheduling{thread};
  if (answer) {
    scheduling.granted = granted;
    // The level the service was asked for after its limit was applied, which may differ from the
    // one wished for.
    scheduling.level = *answer;
    scheduling.by = ThreadScheduling::By::realtimeKit;
  } else {
    scheduling.refusals = {std::move(refused), answer.error().sentence};
  }
  SchedulingBook::note(scheduling);
  return scheduling;
}

}  // namespace

void SchedulingBook::note(ThreadScheduling scheduling) {
  const std::lock_guard guard(bookLock);
  std::vector<ThreadScheduling>& entries = book();
  const auto same = std::find_if(entries.begin(), entries.end(), [&](const ThreadScheduling& e) {
    return e.thread == scheduling.thread;
  });
  // Overwriting in place keeps a label's position: notes for A, B and A again leave A, B, with the
  // newer outcome for A. Threads that share a label share one entry.
  if (same != entries.end()) {
    *same = std::move(scheduling);
  } else {
    entries.push_back(std::move(scheduling));
  }
}

std::vector<ThreadScheduling> SchedulingBook::all() {
  const std::lock_guard guard(bookLock);
  // The copy is made while the lock is held, so the caller can read it without the lock.
  return book();
}

ThreadScheduling completeRealTime(pid_t id, const std::string& thread, RealTimeOutcome asked) {
  if (asked.granted) {
    ThreadScheduling scheduling{thread, ThreadScheduling::Granted::realTime, asked.priority,
                                ThreadScheduling::By::system};
    SchedulingBook::note(scheduling);
    return scheduling;
  }
  return fromRealtimeKit(thread, ThreadScheduling::Granted::realTime,
                         RealtimeKit::makeRealtime(id, asked.priority),
                         systemRefusal(asked.error));
}

ThreadScheduling askHighPriority(const std::string& thread, int nice) {
  const pid_t id = gettid();
  // On Linux a nice value belongs to a thread when given for its thread id.
  if (setpriority(PRIO_PROCESS, static_cast<id_t>(id), nice) == 0) {
    ThreadScheduling scheduling{thread, ThreadScheduling::Granted::highPriority, nice,
                                ThreadScheduling::By::system};
    SchedulingBook::note(scheduling);
    return scheduling;
  }
  // Taken at once, since the bus calls below may overwrite errno.
  const int error = errno;
  return fromRealtimeKit(thread, ThreadScheduling::Granted::highPriority,
                         RealtimeKit::makeHighPriority(id, nice), systemRefusal(error));
}

}  // namespace Platform
