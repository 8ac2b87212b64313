#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace Platform {

// Folders that a process keeps for itself in a shared temporary folder, named
// "<prefix><process id>-<start>-XXXXXX" after it: its id and the moment it started, in the
// kernel's clock ticks since the computer started. An id is given again once its process has
// gone, the pair never is, so a folder left behind by a process that was killed before it could
// remove it can be told from one still in use.

// When process `pid` started, in clock ticks since the computer started; none when no such
// process runs (or /proc cannot tell).
std::optional<std::uint64_t> processStart(pid_t pid);

// A new folder so named for this process in `parent`, which only this user can enter; none
// when it cannot be made.
std::optional<std::filesystem::path> makeProcessFolder(const std::filesystem::path& parent,
                                                       std::string_view prefix);

// Removes from `parent` the folders so named whose process has gone: only real folders (no
// links) of this user. A running process's folders, other users' and anything named otherwise
// stay, and nothing is removed when /proc cannot tell which processes run.
void removeGoneProcessFolders(const std::filesystem::path& parent, std::string_view prefix);

}  // namespace Platform
