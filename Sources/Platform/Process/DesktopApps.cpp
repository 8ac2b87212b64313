#include "Platform/Process/DesktopApps.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "Platform/Files/UserFolders.h"
#include "Platform/Process/ProgramOnPath.h"

namespace Platform {

namespace {

// Programs that start other programs: an entry whose command begins with one of them says
// nothing of the application that will run.
constexpr std::array<std::string_view, 10> desktopLaunchers = {
    "sh", "bash", "dash", "env", "flatpak", "snap", "python3", "python", "perl", "gtk-launch"};

bool isDesktopLauncher(std::string_view binary) {
  for (const std::string_view each : desktopLaunchers) {
    if (each == binary) return true;
  }
  return false;
}

// The application folders, the user's first, as the desktop entry specification orders them.
std::vector<std::filesystem::path> applicationFolders() {
  std::vector<std::filesystem::path> folders{dataHome() / "applications"};
  for (const std::filesystem::path& shared : dataDirs()) folders.push_back(shared / "applications");
  return folders;
}

// The first word of an entry's command, without the quotes around it.
std::string commandProgram(std::string_view exec) {
  const std::size_t start = exec.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  exec.remove_prefix(start);
  if (exec.front() == '"') {
    const std::size_t close = exec.find('"', 1);
    return close == std::string_view::npos ? std::string() : std::string(exec.substr(1, close - 1));
  }
  return std::string(exec.substr(0, exec.find(' ')));
}

// The file name of the program a command starts, links followed, as /proc/<pid>/exe names a
// process's program; empty when it is not found.
std::string entryBinary(const std::string& program) {
  if (program.empty()) return {};
  std::filesystem::path found(program);
  if (!found.is_absolute()) {
    const auto onPath = programOnPath(program);
    if (!onPath) return {};
    found = *onPath;
  }
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(found, error);
  return error ? std::string() : real.filename().string();
}

struct ShownEntry {
  std::string name;
  std::string binary;
};

// The entry's name and program when it is an application shown in the menus.
std::optional<ShownEntry> shownDesktopEntry(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::map<std::string, std::string> keys;
  bool inEntry = false;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      inEntry = line == "[Desktop Entry]";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inEntry || equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    const std::size_t value = line.find_first_not_of(' ', equals + 1);
    keys.emplace(key, value == std::string::npos ? std::string() : line.substr(value));
  }
  if (keys["Type"] != "Application" || keys["NoDisplay"] == "true" || keys["Hidden"] == "true") {
    return std::nullopt;
  }
  std::string binary = entryBinary(commandProgram(keys["Exec"]));
  if (binary.empty() || isDesktopLauncher(binary) || keys["Name"].empty()) return std::nullopt;
  return ShownEntry{keys["Name"], std::move(binary)};
}

// The shown entries' names by the file name of their program. An entry's id is its path below
// an application folder; the first folder that has an id decides for it, and the first entry
// of a program names it.
std::map<std::string, std::string> shownDesktopEntries() {
  std::map<std::string, std::string> byBinary;
  std::set<std::string> seen;
  for (const std::filesystem::path& folder : applicationFolders()) {
    std::error_code error;
    for (auto each = std::filesystem::recursive_directory_iterator(folder, error);
         !error && each != std::filesystem::recursive_directory_iterator(); each.increment(error)) {
      if (each->path().extension() != ".desktop") continue;
      if (!seen.insert(each->path().lexically_relative(folder).string()).second) continue;
      if (const auto entry = shownDesktopEntry(each->path())) {
        byBinary.emplace(entry->binary, entry->name);
      }
    }
  }
  return byBinary;
}

}  // namespace

std::vector<RunningDesktopApp> runningDesktopApps() {
  const std::map<std::string, std::string> entries = shownDesktopEntries();
  std::vector<RunningDesktopApp> running;
  if (entries.empty()) return running;
  const uid_t user = ::getuid();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string number = entry.path().filename().string();
    char* end = nullptr;
    const long process = std::strtol(number.c_str(), &end, 10);
    if (number.empty() || *end != '\0' || process <= 0) continue;
    struct stat owner {};
    if (::stat(entry.path().c_str(), &owner) != 0 || owner.st_uid != user) continue;
    std::error_code unreadable;
    const std::filesystem::path executable =
        std::filesystem::read_symlink(entry.path() / "exe", unreadable);
    if (unreadable) continue;
    const auto found = entries.find(executable.filename().string());
    if (found == entries.end()) continue;
    running.push_back({found->first, found->second, static_cast<pid_t>(process)});
  }
  return running;
}

}  // namespace Platform
