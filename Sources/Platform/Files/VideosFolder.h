#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Platform {

// The user's videos folder: the one the user-dirs file ("user-dirs.dirs" in $XDG_CONFIG_HOME,
// by default ~/.config) names as XDG_VIDEOS_DIR, otherwise "Videos" in the home folder.
std::filesystem::path videosFolder();

// The folder a user-dirs text names for a key such as "VIDEOS", from its line
//   XDG_VIDEOS_DIR="$HOME/Videos"
// whose value is "$HOME" and a path under it, or an absolute path; a backslash takes the next
// byte as it is. The last well-formed line of that key counts; nothing when there is none.
// Reads at most the first 64 KiB of the text.
std::optional<std::filesystem::path> userFolder(std::string_view text, std::string_view key,
                                                const std::filesystem::path& home);

}  // namespace Platform
