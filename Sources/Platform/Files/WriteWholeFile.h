#pragma once

#include <filesystem>
#include <string_view>

#include "Platform/Base/Failure.h"
#include "Platform/Files/FileSystem.h"

namespace Platform {

// Writes every byte to the descriptor, going on after interrupted calls and short writes; the
// file system's error at the first real failure (`std::errc::io_error` for a call that wrote
// nothing).
Expected<void> writeAll(FileSystem& files, int descriptor, std::string_view bytes);

// Makes the file, or empties it, and writes the bytes into it: a plain write for a file in a
// folder that is not in use yet (a staging folder), where no reader can see it half written.
Expected<void> writeWholeFile(FileSystem& files, const std::filesystem::path& file,
                              std::string_view bytes);

}  // namespace Platform
