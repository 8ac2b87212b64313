#include "CpuStress.h"

#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace StreamEngineBench {

namespace {

// Long past any benchmark's end, so that workers left by a benchmark that died stop by
// themselves.
constexpr const char* longestSeconds = "900";

int processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return CPU_COUNT(&set);
}

}  // namespace

CpuStress::CpuStress() : workers_(processors()) {
  // stress-ng wants a folder it may write to, the working one unless told: the temporary one
  // is that for any user.
  std::vector<std::string> arguments{"/usr/bin/stress-ng",
                                     "--cpu",
                                     std::to_string(workers_),
                                     "--timeout",
                                     longestSeconds,
                                     "--temp-path",
                                     std::filesystem::temp_directory_path().string(),
                                     "--quiet"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  if (posix_spawn(&child_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) child_ = -1;
}

bool CpuStress::running() {
  if (child_ > 0 && waitpid(child_, nullptr, WNOHANG) != 0) child_ = -1;
  return child_ > 0;
}

CpuStress::~CpuStress() {
  if (child_ <= 0) return;
  // stress-ng stops its workers when it is asked to end.
  ::kill(child_, SIGTERM);
  waitpid(child_, nullptr, 0);
}

}  // namespace StreamEngineBench
