#include "Platform/Time/ShortTurns.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>

#include "Platform/Base/Precondition.h"
#include "Platform/Time/SchedulingAttributes.h"

namespace Platform {

bool askShortTurns(double seconds) {
  TESSARY_PRECONDITION(std::isfinite(seconds) && seconds > 0 && seconds <= 1,
                       "a turn is longer than nothing and at most a second");
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  if (nice == -1 && errno != 0) return false;
  SchedulingAttributes attributes;
  // The policy the thread has is kept: for a real-time one the request is refused, as its
  // priority of 0 is not a real-time priority, and nothing changes.
  attributes.flags = keepPolicyFlag;
  attributes.nice = nice;
  attributes.runtime = static_cast<std::uint64_t>(std::llround(seconds * 1e9));
  return syscall(SYS_sched_setattr, 0, &attributes, 0) == 0;
}

}  // namespace Platform
