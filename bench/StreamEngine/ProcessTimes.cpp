#include "ProcessTimes.h"

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "Platform/Files/ReadFile.h"

namespace StreamEngineBench {

namespace {

double seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// "<tid> (<name>) <state> …": the name may hold spaces and parentheses, so the fields after it
// are counted from the last closing parenthesis; user and system time are the 14th and 15th.
bool parseStat(const std::string& line, ThreadTime& into) {
  const std::size_t open = line.find('(');
  const std::size_t close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return false;
  into.name = line.substr(open + 1, close - open - 1);
  std::istringstream rest(line.substr(close + 1));
  std::string field;
  long long user = 0;
  long long system = 0;
  for (int index = 3; index <= 15 && rest >> field; ++index) {
    if (index == 14) user = std::stoll(field);
    if (index == 15) system = std::stoll(field);
  }
  if (!rest) return false;
  into.seconds = static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
  return true;
}

}  // namespace

double processSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::map<pid_t, ThreadTime> threadTimes() {
  std::map<pid_t, ThreadTime> times;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
    const Platform::Expected<std::string> line = Platform::readWholeFile(entry.path() / "stat");
    ThreadTime time;
    if (line && parseStat(*line, time)) {
      times[static_cast<pid_t>(std::stol(entry.path().filename().string()))] = time;
    }
  }
  return times;
}

std::map<std::string, double> coresByName(const std::map<pid_t, ThreadTime>& before,
                                          const std::map<pid_t, ThreadTime>& after, double wall) {
  std::map<std::string, double> cores;
  for (const auto& [thread, time] : after) {
    // A thread id may have been given again to a later thread of another name.
    const auto earlier = before.find(thread);
    const bool same = earlier != before.end() && earlier->second.name == time.name &&
                      earlier->second.seconds <= time.seconds;
    const double start = same ? earlier->second.seconds : 0;
    cores[time.name] += (time.seconds - start) / wall;
  }
  return cores;
}

}  // namespace StreamEngineBench
