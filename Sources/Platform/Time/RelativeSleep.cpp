#include "Platform/Time/RelativeSleep.h"

#include <cerrno>
#include <cmath>
#include <ctime>

#include "Platform/Base/Precondition.h"

namespace Platform {

void sleepFor(double seconds) {
  TESSARY_PRECONDITION(std::isfinite(seconds) && seconds > 0, "a sleep lasts a positive time");
  const double whole = std::floor(seconds);
  timespec left{static_cast<time_t>(whole), static_cast<long>((seconds - whole) * 1e9)};
  if (left.tv_sec == 0 && left.tv_nsec == 0) left.tv_nsec = 1;
  // An interrupted sleep goes on with what the system says is left.
  while (clock_nanosleep(CLOCK_MONOTONIC, 0, &left, &left) == EINTR) {
  }
}

}  // namespace Platform
