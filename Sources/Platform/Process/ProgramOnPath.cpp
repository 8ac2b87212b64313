/*
 * Walks the entries of PATH in order, cutting each from the front of the view, and returns the
 * first match.
 */
#include "Platform/Process/ProgramOnPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace Platform {

std::optional<std::filesystem::path> programOnPath(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  const char* variable = std::getenv("PATH");
  std::string_view folders = variable == nullptr ? std::string_view() : variable;
  while (!folders.empty()) {
    // After the last colon find gives npos, so the minimum takes the rest: "/usr/bin:/bin" gives
    // "/usr/bin", then "/bin".
    const std::size_t end = std::min(folders.find(':'), folders.size());
    const std::string_view folder = folders.substr(0, end);
    folders.remove_prefix(std::min(end + 1, folders.size()));
    if (folder.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    struct stat facts {};
    // The type is tested too, since folders can also pass X_OK.
    if (::stat(candidate.c_str(), &facts) == 0 && S_ISREG(facts.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return std::nullopt;
}

}  // namespace Platform
