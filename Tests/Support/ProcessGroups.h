// Whether the processes a program started have all ended, for the tests of what runs outside
// programs: a program run in a process group of its own leaves nothing while no process of
// that group runs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace TestSupport {

// Whether a process of that group is still running (a zombie waiting for its new parent to
// reap it is not).
inline bool groupIsRunning(pid_t group) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream file(entry.path() / "stat");
    std::string stat;
    if (!std::getline(file, stat)) continue;
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 1));
    char state = 0;
    pid_t parent = 0;
    pid_t processGroup = 0;
    rest >> state >> parent >> processGroup;
    if (processGroup == group && state != 'Z') return true;
  }
  return false;
}

// Whether every process of the group has ended. A killed process ends a moment after the
// signal, so this waits for that, up to 10 s.
inline bool groupEnds(pid_t group) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (groupIsRunning(group)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace TestSupport
