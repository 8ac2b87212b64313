/*
 * Turns a work period into a SCHED_FIFO priority, asks the scheduler for it and keeps the answer
 * as plain data. sentence() words that answer separately, so the request itself builds no string.
 */
#include "Platform/Time/RealTimePolicy.h"

#include <sched.h>

#include <cerrno>
#include <cmath>
#include <system_error>

#include "Platform/Base/Precondition.h"

namespace Platform {

std::string RealTimeOutcome::sentence() const {
  if (granted) {
    return "Real-time scheduling at priority " + std::to_string(priority) + " was granted.";
  }
  return "Real-time scheduling was refused (" + std::system_category().message(error) +
         "); the thread runs at normal priority.";
}

int RealTimePolicy::systemScheduler(int policy, int priority) {
  sched_param parameters{};
  parameters.sched_priority = priority;
  // With pid 0 Linux changes the calling thread only.
  return sched_setscheduler(0, policy | SCHED_RESET_ON_FORK, &parameters) == 0 ? 0 : errno;
}

int RealTimePolicy::priority(double periodSeconds) {
  TESSARY_PRECONDITION(std::isfinite(periodSeconds) && periodSeconds > 0,
                       "a period is finite and above 0");
  // The bounds are inclusive and tested from the shortest up: a block of 0.0107 s gets 20, a
  // picture every 0.0167 s gets 15.
  if (periodSeconds <= 0.0125) return 20;  // sound blocks
  if (periodSeconds <= 0.05) return 15;    // picture frames
  return 10;
}

RealTimeOutcome RealTimePolicy::request(double periodSeconds, Scheduler scheduler) {
  const int wanted = priority(periodSeconds);
  // Any result but 0 counts as a refusal and is kept as its reason.
  const int error = scheduler(SCHED_FIFO, wanted);
  return {error == 0, wanted, error};
}

}  // namespace Platform
