/*
 * Finds the first VERSION_ID line of an os-release text and takes its leading digits; the running
 * system's answer is worked out once and kept.
 */
#include "Telemetry/Client/OsRelease.h"

#include "Platform/Files/PosixFileSystem.h"

namespace Telemetry::OsRelease {

std::string majorVersion(std::string_view osRelease) {
  while (!osRelease.empty()) {
    const std::size_t end = osRelease.find('\n');
    std::string_view line = osRelease.substr(0, end);
    // A last line without a line feed leaves nothing, which ends the loop.
    osRelease = end == std::string_view::npos ? std::string_view() : osRelease.substr(end + 1);
    if (!line.starts_with("VERSION_ID=")) continue;
    line.remove_prefix(11);
    if (line.starts_with('"') || line.starts_with('\'')) line.remove_prefix(1);
    std::string digits;
    for (const char character : line) {
      // "22.04" stops at the dot and gives "22". Nine digits at most keep the number within 32
      // bits.
      if (character < '0' || character > '9' || digits.size() == 9) break;
      digits += character;
    }
    while (digits.size() > 1 && digits.front() == '0') digits.erase(digits.begin());
    return digits.empty() ? "0" : digits;
  }
  return "0";
}

const std::string& runningMajorVersion() {
  static const std::string version = [] {
    auto& files = Platform::PosixFileSystem::shared();
    for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
      // The first file that can be read decides, even if it names no version.
      if (const auto text = files.readWholeFile(file, 64 * 1024)) return majorVersion(*text);
    }
    return std::string("0");
  }();
  return version;
}

}  // namespace Telemetry::OsRelease
