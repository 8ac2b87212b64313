// The processor time of this process, all its threads together, and of each of its threads by
// name, for benchmarks that run a whole pipeline and tell where its time goes. Threads take the
// name of the thread that made them until they name themselves, so a library's workers count
// under the thread that started them.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>

namespace StreamEngineBench {

// User and system time of every thread of the process so far, in seconds (getrusage).
double processSeconds();

// User and system time of each living thread, by thread id, with the name the kernel keeps
// for it (at most 15 characters).
struct ThreadTime {
  std::string name;
  double seconds = 0;
};
std::map<pid_t, ThreadTime> threadTimes();

// The processor time each thread name took between two readings, in cores over `wall`
// seconds: threads that began in between count from zero, threads that ended are left out.
std::map<std::string, double> coresByName(const std::map<pid_t, ThreadTime>& before,
                                          const std::map<pid_t, ThreadTime>& after, double wall);

}  // namespace StreamEngineBench
