// Other work on the machine, as a church's laptop has its slides' browser beside the service:
// stress-ng keeping one worker busy per processor at the ordinary priority, from when it is
// made until it goes.
#pragma once

#include <sys/types.h>

#include <string>

namespace StreamEngineBench {

class CpuStress {
 public:
  // One busy worker per processor this process may run on; with `processors` (a list such as
  // "0,1,2,3") stress-ng keeps itself and its workers to those.
  explicit CpuStress(const std::string& processors = {});
  // Stops every worker and waits for them.
  ~CpuStress();
  CpuStress(const CpuStress&) = delete;
  CpuStress& operator=(const CpuStress&) = delete;

  // Whether stress-ng started and has not ended.
  bool running();
  int workers() const { return workers_; }

 private:
  int workers_ = 0;
  pid_t child_ = -1;
};

}  // namespace StreamEngineBench
