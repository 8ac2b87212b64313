/*
 * Looks up the videos folder in the user's user-dirs file, with a fixed name under home as the
 * fallback. `videosFolder` does the reading of files and environment, while `userFolder` works on
 * its arguments alone and hands each line to `folderOf`. The text is parsed, not run as a shell
 * script, so only the one form of assignment is understood.
 */
#include "Platform/Files/VideosFolder.h"

#include <fstream>
#include <string>
#include <vector>

#include "Platform/Files/UserFolders.h"

namespace Platform {

namespace {

constexpr std::size_t longestText = 64 * 1024;

// The first `longestText` bytes of the file; empty when it cannot be read.
std::string beginningOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text(longestText, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // `gcount` is 0 when the file did not open and the true length when it is shorter than the
  // buffer, so no padding is left.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

void skipBlanks(std::string_view& line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
}

// Consumes `expected` only when it matches; after a failed try the line is whole, which the
// "$HOME" or "/" choice in `folderOf` relies on.
bool take(std::string_view& line, std::string_view expected) {
  if (!line.starts_with(expected)) return false;
  line.remove_prefix(expected.size());
  return true;
}

// The folder of one line, when it is the key's.
std::optional<std::filesystem::path> folderOf(std::string_view line, std::string_view key,
                                              const std::filesystem::path& home) {
  skipBlanks(line);
  // "_DIR" must follow the key directly, so the key "VIDEO" does not match "XDG_VIDEOS_DIR".
  if (!take(line, "XDG_") || !take(line, key) || !take(line, "_DIR")) return std::nullopt;
  skipBlanks(line);
  if (!take(line, "=")) return std::nullopt;
  skipBlanks(line);
  if (!take(line, "\"")) return std::nullopt;
  const bool underHome = take(line, "$HOME");
  if (!underHome && !line.starts_with('/')) return std::nullopt;
  std::string path;
  for (;;) {
    if (line.empty()) return std::nullopt;  // no closing quote
    const char next = line.front();
    line.remove_prefix(1);
    if (next == '"') break;
    // The byte after a backslash is taken before it is looked at, so an escaped quote does not end
    // the value.
    if (next == '\\') {
      if (line.empty()) return std::nullopt;
      path += line.front();
      line.remove_prefix(1);
    } else {
      path += next;
    }
  }
  if (path.find('\0') != std::string::npos) return std::nullopt;
  if (!underHome) return std::filesystem::path(path);
  if (!path.empty() && path.front() != '/') return std::nullopt;  // "$HOMEx" is not under home
  // Joining a path that starts with "/" would drop `home`, so the slash goes first: "/Videos"
  // under "/home/anna" gives "/home/anna/Videos".
  return home / std::filesystem::path(path).relative_path();
}

}  // namespace

std::optional<std::filesystem::path> userFolder(std::string_view text, std::string_view key,
                                                const std::filesystem::path& home) {
  text = text.substr(0, longestText);
  std::optional<std::filesystem::path> found;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The last line may lack a newline; adding 1 to `npos` would wrap to 0, remove nothing and
    // loop forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (auto folder = folderOf(line, key, home)) found = std::move(folder);
  }
  return found;
}

std::filesystem::path videosFolder() {
  const std::filesystem::path home = homeFolder();
  const std::string text = beginningOf(configHome() / "user-dirs.dirs");
  return userFolder(text, "VIDEOS", home).value_or(home / "Videos");
}

}  // namespace Platform
