#pragma once

#include <filesystem>
#include <optional>

namespace Platform {

// The app's private library folder, where it keeps the libraries and helper programs that are
// its own: "lib/tessary" beside the folder of the running program ("/usr/bin/tessary" gives
// "/usr/lib/tessary"); none when the program's path is unknown.
std::optional<std::filesystem::path> privateLibraryFolder();

}  // namespace Platform
