#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

// The whole content of a file as bytes; nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

}  // namespace Platform
