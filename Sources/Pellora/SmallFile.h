#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Pellora::SmallFile {

// The small files of the sign-in are best-effort: a file that is missing, unreadable or larger
// than `largest` reads as nothing; a write makes the folder and replaces the file whole, and
// its failure is passed over.
inline constexpr std::size_t largest = 1024 * 1024;

std::optional<std::string> read(const std::filesystem::path& file);
void write(const std::filesystem::path& file, const std::string& bytes);

}  // namespace Pellora::SmallFile
