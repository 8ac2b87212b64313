#pragma once

#include <sys/types.h>

#include <optional>
#include <string_view>
#include <vector>

namespace InputKit {

// The parent of a running process, read from /proc; none when it has gone or is unreadable.
std::optional<pid_t> parentOf(pid_t process);

// The parent named in the text of a /proc/<pid>/stat file ("pid (name) state ppid …", the name
// itself holding any bytes); none when the text does not have that form.
std::optional<pid_t> parentInStat(std::string_view stat);

// Whether the process is one of the roots or runs somewhere below one of them.
bool descendsFrom(pid_t process, const std::vector<pid_t>& roots);

}  // namespace InputKit
