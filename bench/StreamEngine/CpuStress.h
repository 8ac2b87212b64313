// Other work on the machine, as a church's laptop has its slides' browser beside the service:
// stress-ng keeping one worker busy per processor at the ordinary priority, from when it is
// made until it goes.
#pragma once

#include <sys/types.h>

namespace StreamEngineBench {

class CpuStress {
 public:
  // One busy worker per processor this process may run on.
  CpuStress();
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
