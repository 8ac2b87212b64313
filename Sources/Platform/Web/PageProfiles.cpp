/*
 * Makes profile folders whose names carry the id of the process that made them, and later uses
 * that id to clear out abandoned ones. The cleanup parses the name, asks the system whether the
 * process still exists, and checks the folder itself before deleting it.
 */
#include "Platform/Web/PageProfiles.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace Platform {

namespace {

constexpr const char* notStarted = "The web browser did not start.";
constexpr std::string_view prefix = "tessary-page-";

// The process a profile's name says made it, or nothing for a name that is not ours.
std::optional<pid_t> maker(std::string_view name) {
  if (!name.starts_with(prefix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  const std::size_t dash = name.find('-');
  // For "tessary-page-4312-aB3xYz" the rest is "4312-aB3xYz": the dash is at 4 and 11 - 4 - 1 = 6
  // characters follow, as mkdtemp leaves them.
  if (dash == 0 || dash == std::string_view::npos || name.size() - dash - 1 != 6) {
    return std::nullopt;
  }
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
  // The number must fill the whole part before the dash, so "43x2" is refused. Zero and negative
  // ids are refused because kill would take them for process groups.
  if (error != std::errc() || end != name.data() + dash || pid <= 0) return std::nullopt;
  return pid;
}

// Signal 0 only tests for existence. A failure such as EPERM still means the process is there, so
// only ESRCH counts as gone.
bool running(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

Expected<std::filesystem::path> makePageProfile(const std::filesystem::path& parent) {
  std::error_code error;
  const std::filesystem::path base =
      parent.empty() ? std::filesystem::temp_directory_path(error) : parent;
  if (error) return failed(error, notStarted);
  std::string pattern =
      (base / (std::string(prefix) + std::to_string(getpid()) + "-XXXXXX")).string();
  // mkdtemp writes the chosen name over the X's, so pattern holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) return failedWithSystemError(errno, notStarted);
  const std::filesystem::path profile(pattern);
  if (chmod(profile.c_str(), 0700) != 0 || mkdir((profile / "home").c_str(), 0700) != 0) {
    // Saved first, because remove_all may change errno.
    const int number = errno;
    std::filesystem::remove_all(profile, error);
    return failedWithSystemError(number, notStarted);
  }
  return profile;
}

void removeLeftoverPageProfiles(const std::filesystem::path& parent) {
  std::error_code error;
  const std::filesystem::path base =
      parent.empty() ? std::filesystem::temp_directory_path(error) : parent;
  if (error) return;
  std::filesystem::directory_iterator entries(base, error);
  if (error) return;
  for (const auto& entry : entries) {
    const std::optional<pid_t> pid = maker(entry.path().filename().string());
    if (!pid || *pid == getpid() || running(*pid)) continue;
    struct stat facts {};
    if (lstat(entry.path().c_str(), &facts) != 0 || !S_ISDIR(facts.st_mode) ||
        facts.st_uid != geteuid()) {
      continue;
    }
    std::error_code ignored;
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

}  // namespace Platform
