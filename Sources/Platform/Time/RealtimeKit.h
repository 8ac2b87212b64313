#pragma once

#include <sys/types.h>

#include "Platform/Base/Failure.h"

namespace Platform {

// The desktop's real-time service, RealtimeKit (org.freedesktop.RealtimeKit1 on the system bus,
// Debian's rtkit): it gives a thread of a user's process real-time scheduling (SCHED_RR) or a
// higher priority (a lower nice value) that the user may not set itself, within limits it
// publishes. Each request connects, reads the limits it needs and asks; no bus call waits longer
// than a second. It allocates and waits for the bus, so a real-time thread never asks from
// within its loop: it asks before it, or another thread asks on its behalf.
struct RealtimeKit {
  // Real-time scheduling at `priority` for the thread (a kernel thread id of this process), or
  // at the service's highest priority when that is lower; the priority granted. The service
  // serves only a process whose RLIMIT_RTTIME is at or below its RTTimeUSecMax, so the limit is
  // lowered to that first (when above): a real-time thread that then runs that long without
  // sleeping is a runaway, which the system ends.
  static Expected<int> makeRealtime(pid_t thread, int priority);

  // The nice value `nice` for the thread, or the service's lowest when that is higher; the nice
  // value granted.
  static Expected<int> makeHighPriority(pid_t thread, int nice);
};

}  // namespace Platform
