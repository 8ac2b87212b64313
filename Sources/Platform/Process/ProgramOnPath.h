#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Platform {

// Where the program of that name is installed: the first folder of $PATH (empty entries left
// out) holding an executable regular file of the name. Nothing for a name with a "/" in it, or
// when no folder holds one.
std::optional<std::filesystem::path> programOnPath(std::string_view name);

}  // namespace Platform
