// Files and processes the slide tests look at.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "Platform/Base/Failure.h"
#include "Platform/Pdf/PdfDocument.h"
#include "Support/ProcessGroups.h"

namespace QovVovividir::SlideFiles {

inline std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// What a download or a conversion ended with, as one text: "done", the operator's sentence, or
// "system: " and the system's own.
template <class Outcome>
std::string messageOf(const Outcome& outcome) {
  if (outcome) return "done";
  return std::visit(
      [](const auto& failure) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(failure)>, Platform::Failure>) {
          return "system: " + failure.sentence;
        } else {
          return failure.message;
        }
      },
      outcome.error());
}

// The pages of the PDF in the file; -1 when it is none.
inline int pageCount(const std::filesystem::path& file) {
  const auto document = Platform::PdfDocument::fromData(bytesOf(file));
  return document ? (*document)->pageCount() : -1;
}

// The names in a folder, sorted.
inline std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Writes an executable shell script.
inline void writeProgram(const std::filesystem::path& file, const std::string& script) {
  std::ofstream(file) << "#!/bin/sh\n" << script;
  std::filesystem::permissions(file, std::filesystem::perms::owner_all |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::group_exec);
}

// The process group a program run recorded (its id is the group's, as the run gives each
// program a group of its own).
inline pid_t recordedGroup(const std::filesystem::path& file) {
  pid_t group = 0;
  std::ifstream(file) >> group;
  return group;
}

}  // namespace QovVovividir::SlideFiles
