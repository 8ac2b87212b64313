#pragma once

#include <chrono>
#include <filesystem>
#include <string_view>

namespace TestSupport {

// Sets a file's modification time to a fixed moment plus `offset`, so that tests can order
// files by age without waiting. Later offsets make newer files.
void setModified(const std::filesystem::path& file, std::chrono::seconds offset);

// Creates (or replaces) a file holding `contents`, dated as by setModified.
void writeFile(const std::filesystem::path& file, std::string_view contents,
               std::chrono::seconds offset = std::chrono::seconds(0));

}  // namespace TestSupport
