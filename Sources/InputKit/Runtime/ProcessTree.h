#pragma once

#include <sys/types.h>

#include <optional>
#include <vector>

namespace InputKit {

// The parent of a running process, read from /proc; none when it has gone or is unreadable.
std::optional<pid_t> parentOf(pid_t process);

// Whether the process is one of the roots or runs somewhere below one of them.
bool descendsFrom(pid_t process, const std::vector<pid_t>& roots);

}  // namespace InputKit
