#include "ProcessorLimit.h"

#include <sys/types.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace StreamEngineBench {

namespace {

// Every living thread of the process: the affinity of one thread is its own, and threads a
// library started before (or an earlier benchmark left) would otherwise run anywhere.
void keepEveryThreadTo(const cpu_set_t& set) {
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    const pid_t thread = static_cast<pid_t>(std::atoi(task.path().filename().c_str()));
    if (thread > 0) sched_setaffinity(thread, sizeof set, &set);
  }
}

}  // namespace

ProcessorLimit::ProcessorLimit(int count) {
  CPU_ZERO(&before_);
  CPU_ZERO(&kept_);
  if (sched_getaffinity(0, sizeof before_, &before_) != 0 || CPU_COUNT(&before_) < count) return;
  int kept = 0;
  for (int processor = 0; processor < CPU_SETSIZE && kept < count; ++processor) {
    if (!CPU_ISSET(processor, &before_)) continue;
    CPU_SET(processor, &kept_);
    ++kept;
  }
  keepEveryThreadTo(kept_);
  applied_ = true;
}

ProcessorLimit::~ProcessorLimit() {
  if (applied_) keepEveryThreadTo(before_);
}

std::string ProcessorLimit::list() const {
  std::string text;
  for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
    if (!CPU_ISSET(processor, &kept_)) continue;
    text += (text.empty() ? "" : ",") + std::to_string(processor);
  }
  return text;
}

}  // namespace StreamEngineBench
