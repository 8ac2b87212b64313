#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

// A kernel attribute file's value: its first line, without the blanks the kernel ends it with;
// none when the file cannot be read.
std::optional<std::string> sysfsText(const std::filesystem::path& file);

// The attribute as a whole decimal number; none when it is missing or not wholly a number.
std::optional<long long> sysfsNumber(const std::filesystem::path& file);

}  // namespace Platform
