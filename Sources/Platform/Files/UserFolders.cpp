/*
 * Finds the user's and the system's standard folders from environment variables, with fixed
 * fallbacks. The environment is read anew at each call and nothing is cached or created. The
 * config, data and cache folders ask `homeFolder` only when their own variable gives no absolute
 * path.
 */
#include "Platform/Files/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

namespace Platform {

namespace {

const char* absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  // The pointer leads into the environment, which a later change may overwrite, so callers copy it
  // into a path at once.
  return value != nullptr && value[0] == '/' ? value : nullptr;
}

// The absolute entries of a colon-separated list of folders, else the fallback's.
std::vector<std::filesystem::path> absoluteList(const char* name,
                                                std::initializer_list<const char*> fallback) {
  std::vector<std::filesystem::path> folders;
  const char* value = std::getenv(name);
  std::string_view rest = value != nullptr ? value : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view entry = rest.substr(0, colon);
    if (entry.starts_with('/')) folders.emplace_back(entry);
    // "/a::b:/c" gives "/a" and "/c": the empty and the relative entry are passed over, and the
    // order is kept.
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  // A variable that is set but holds no absolute entry also ends here.
  if (folders.empty()) folders.assign(fallback.begin(), fallback.end());
  return folders;
}

}  // namespace

std::filesystem::path homeFolder() {
  if (const char* home = absoluteVariable("HOME")) return home;
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  // The call returns 0 with `found` null when the user has no entry, so both are checked. The
  // entry's strings lie in `buffer`, and the returned path copies them before it goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return "/";
}

std::filesystem::path configHome() {
  if (const char* config = absoluteVariable("XDG_CONFIG_HOME")) return config;
  return homeFolder() / ".config";
}

std::filesystem::path dataHome() {
  if (const char* data = absoluteVariable("XDG_DATA_HOME")) return data;
  return homeFolder() / ".local" / "share";
}

std::filesystem::path cacheHome() {
  if (const char* cache = absoluteVariable("XDG_CACHE_HOME")) return cache;
  return homeFolder() / ".cache";
}

std::vector<std::filesystem::path> configDirs() {
  return absoluteList("XDG_CONFIG_DIRS", {"/etc/xdg"});
}

std::vector<std::filesystem::path> dataDirs() {
  return absoluteList("XDG_DATA_DIRS", {"/usr/local/share", "/usr/share"});
}

}  // namespace Platform
