#pragma once

#include <string>
#include <vector>

#include "Platform/Base/Failure.h"

namespace Platform {

// Starts the program with those arguments (no shell) in a session of its own, not waited for: it
// outlives this process. Fails only when it cannot be started.
//
// The program gets its path as its own name, this process's environment, every signal at its
// default and the null device for its standard streams. It is started by a short-lived process
// of its own, which ends at once: the program is then never a child of this process, so the
// system reaps it when it ends. Returns once the program has begun or failed to, which takes
// the time of two forks and an exec.
Expected<void> startDetached(const std::string& executable,
                             const std::vector<std::string>& arguments);

}  // namespace Platform
