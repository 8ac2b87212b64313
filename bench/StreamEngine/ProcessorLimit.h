// A laptop's few processors on a bigger machine: every thread of this process, and so every
// thread and child process it starts later, kept to the first few processors it may use, until
// the limit goes and the threads may use all of them again.
#pragma once

#include <sched.h>

#include <string>

namespace StreamEngineBench {

class ProcessorLimit {
 public:
  // To the first `count` processors of those the calling thread may use; `applied()` is false
  // when there are fewer.
  explicit ProcessorLimit(int count);
  // Gives every thread the processors the calling thread had before.
  ~ProcessorLimit();
  ProcessorLimit(const ProcessorLimit&) = delete;
  ProcessorLimit& operator=(const ProcessorLimit&) = delete;

  bool applied() const { return applied_; }
  // The processors the calling thread may use before the limit.
  int available() const { return CPU_COUNT(&before_); }
  // The processors kept to, as taskset and stress-ng name them: "2,3,5,7".
  std::string list() const;

 private:
  cpu_set_t before_;
  cpu_set_t kept_;
  bool applied_ = false;
};

}  // namespace StreamEngineBench
