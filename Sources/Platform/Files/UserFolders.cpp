#include "Platform/Files/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

namespace Platform {

namespace {

const char* absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? value : nullptr;
}

}  // namespace

std::filesystem::path homeFolder() {
  if (const char* home = absoluteVariable("HOME")) return home;
  std::array<char, 4096> buffer{};
  passwd entry{};
  passwd* found = nullptr;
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

}  // namespace Platform
