#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

// The file of the installed face that the system's font configuration picks for a fontconfig
// pattern, such as "sans-serif" or "sans-serif:bold" (the desktop's interface faces); nothing
// when the configuration cannot be read or offers no file.
std::optional<std::filesystem::path> matchedFontFile(const std::string& pattern);

}  // namespace Platform
