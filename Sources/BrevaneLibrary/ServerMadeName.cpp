/*
 * Reduces a server's text to one path component, and builds a church's folder path from the
 * result.
 */
#include "BrevaneLibrary/ServerMadeName.h"

namespace BrevaneLibrary {

std::optional<std::string> serverMadeName(std::string_view text) {
  // Cutting trailing slashes first means `last` below is never empty; text that is empty or all
  // slashes ends here.
  const auto end = text.find_last_not_of('/');
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view trimmed = text.substr(0, end + 1);
  const auto slash = trimmed.rfind('/');
  const std::string_view last =
      slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1);
  if (last == "." || last == ".." || last.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  return std::string(last);
}

std::filesystem::path churchFolder(std::string_view churchID,
                                   const std::filesystem::path& libraryFolder) {
  const auto name = serverMadeName(churchID);
  // An empty path, not `libraryFolder` itself, marks an unusable id.
  return name ? libraryFolder / *name : std::filesystem::path();
}

}  // namespace BrevaneLibrary
