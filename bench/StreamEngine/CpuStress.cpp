#include "CpuStress.h"

#include <sched.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Support/ChildProcess.h"

namespace StreamEngineBench {

namespace {

// Long past any benchmark's end, so that workers whose stress-ng was killed before it could
// stop them stop by themselves.
constexpr const char* longestSeconds = "900";

int allowedProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return CPU_COUNT(&set);
}

}  // namespace

CpuStress::CpuStress(const std::string& processors) : workers_(allowedProcessors()) {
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
  if (!processors.empty()) arguments.insert(arguments.end(), {"--taskset", processors});
  child_ = TestSupport::startChild(arguments, {"PATH=/usr/bin:/bin"});
}

bool CpuStress::running() {
  if (child_ > 0 && waitpid(child_, nullptr, WNOHANG) != 0) child_ = -1;
  return child_ > 0;
}

// stress-ng stops its workers when it is asked to end.
CpuStress::~CpuStress() {
  if (child_ > 0) TestSupport::endChild(child_);
}

}  // namespace StreamEngineBench
