#pragma once

#include <sys/types.h>

#include <cstdint>

#include "Platform/Process/ReadableBy.h"

namespace Platform {

// Starts the program as runProcess does (a process group of its own, default signals, standard
// input and error on the null device, standard output into `outputEnd`, the environment given), with its address
// space limited to `addressSpaceBytes` from before its first instruction. posix_spawn cannot
// set a resource limit in the child, so this forks and sets it between the fork and the exec,
// where only calls that are safe after a fork are made. Gives 0 and the child's id, or the
// error that kept the program from starting (the child has then been reaped): ETIMEDOUT when
// the child had not reached the program by the deadline and was killed.
int startLimited(const char* executable, char* const* argv, char* const* environment,
                 int outputEnd, std::uint64_t addressSpaceBytes,
                 ProcessClock::time_point deadline, pid_t& pid);

}  // namespace Platform
