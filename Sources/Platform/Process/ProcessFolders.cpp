/*
 * Names temporary folders after the process that makes them, and later clears those whose maker
 * has gone. makeProcessFolder writes the process id and start into the name;
 * removeGoneProcessFolders parses them back and asks processStart whether that same process still
 * runs. Writer and parser share the name's format, so a change to one needs the same change in the
 * other.
 */
#include "Platform/Process/ProcessFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>

namespace Platform {

namespace {

// The process and start a folder's name gives, or none for a name not made so with the prefix.
struct FolderMaker {
  pid_t pid = 0;
  std::uint64_t start = 0;
};

// Reads the number before the next dash and cuts both from `text`, so that calls can follow each
// other: "812-9034-aB3xYz" gives 812, then 9034, and leaves "aB3xYz". On failure `text` stays as
// it was.
template <typename Number>
std::optional<Number> numberBeforeDash(std::string_view& text) {
  const std::size_t dash = text.find('-');
  if (dash == 0 || dash == std::string_view::npos) return std::nullopt;
  Number value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + dash, value);
  if (error != std::errc() || end != text.data() + dash) return std::nullopt;
  text.remove_prefix(dash + 1);
  return value;
}

std::optional<FolderMaker> processFolderMaker(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  const auto pid = numberBeforeDash<pid_t>(name);
  const auto start = pid ? numberBeforeDash<std::uint64_t>(name) : std::nullopt;
  // Six is the length of the part that mkdtemp fills in for XXXXXX.
  if (!pid || *pid <= 0 || !start || name.size() != 6) return std::nullopt;
  for (const char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) return std::nullopt;
  }
  return FolderMaker{*pid, *start};
}

}  // namespace

std::optional<std::uint64_t> processStart(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  std::FILE* file = std::fopen(path.c_str(), "re");
  if (file == nullptr) return std::nullopt;
  // The name, in parentheses, is at most 64 bytes long; the start is the 20th field after it.
  std::array<char, 1024> line{};
  const std::size_t read = std::fread(line.data(), 1, line.size(), file);
  std::fclose(file);
  std::string_view stat(line.data(), read);
  // The last parenthesis ends the name, since the name may itself hold parentheses and spaces.
  const std::size_t close = stat.rfind(')');
  if (close == std::string_view::npos) return std::nullopt;
  stat.remove_prefix(close + 1);
  // Each pass cuts through one space: the first leaves the text at the state, field 3 of the line,
  // and the twentieth at field 22, the start.
  for (int field = 0; field < 20; ++field) {
    const std::size_t space = stat.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    stat.remove_prefix(space + 1);
  }
  std::uint64_t start = 0;
  const auto [end, error] = std::from_chars(stat.data(), stat.data() + stat.size(), start);
  if (error != std::errc() || end == stat.data()) return std::nullopt;
  return start;
}

std::optional<std::filesystem::path> makeProcessFolder(const std::filesystem::path& parent,
                                                       std::string_view prefix) {
  const pid_t self = ::getpid();
  const auto start = processStart(self);
  if (!start) return std::nullopt;
  std::string pattern = (parent / (std::string(prefix) + std::to_string(self) + "-" +
                                   std::to_string(*start) + "-XXXXXX"))
                            .string();
  if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;  // made with mode 0700
  return std::filesystem::path(pattern);
}

void removeGoneProcessFolders(const std::filesystem::path& parent, std::string_view prefix) {
  // Tries /proc on this process, which surely runs: were /proc unreadable, every maker would seem
  // gone and folders in use would be removed.
  if (!processStart(::getpid())) return;
  std::error_code error;
  std::filesystem::directory_iterator entries(parent, error);
  if (error) return;
  for (const auto& entry : entries) {
    const auto maker = processFolderMaker(entry.path().filename().string(), prefix);
    // A gone process gives no start, which equals no number; a reused id gives a different one.
    // Both go on to removal.
    if (!maker || processStart(maker->pid) == maker->start) continue;
    struct stat facts {};
    if (::lstat(entry.path().c_str(), &facts) != 0 || !S_ISDIR(facts.st_mode) ||
        facts.st_uid != ::geteuid()) {
      continue;
    }
    std::error_code ignored;
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

}  // namespace Platform
