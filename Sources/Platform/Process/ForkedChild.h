#pragma once

#include <sys/types.h>

namespace Platform {

// The steps of a forked child on its way to a program, for the starts posix_spawn cannot make.
// Between the fork and the exec only calls that are safe after a fork are made.

// A copy of this process that runs nothing but the steps to an exec. In the builds that run for
// real it skips the fork handlers and leaves every lock of the C library alone: the parent then
// never waits for a lock that another of its threads holds, and the child makes only system
// calls. The sanitizers' own bookkeeping needs the full fork, which they intercept.
pid_t forkForExec();

// In the forked child: every signal back to its default action, and none blocked.
void restoreDefaultSignals();

// In the forked child, when a step failed: its error number into the report pipe, and the end.
[[noreturn]] void reportFailure(int report);

}  // namespace Platform
