#pragma once

#include <filesystem>
#include <string>

#include "Platform/Base/Failure.h"

namespace Platform {

// The whole content of a file as bytes, or why it cannot be opened or read (the system's error
// number: `std::errc::no_such_file_or_directory` for a missing file).
Expected<std::string> readWholeFile(const std::filesystem::path& file);

}  // namespace Platform
