#include "Platform/Process/ReadableBy.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace Platform {

namespace {

// Milliseconds until the deadline for poll, rounded up so that the wait does not end early;
// 0 once it has passed.
int millisecondsUntil(ProcessClock::time_point deadline) {
  const auto left = deadline - ProcessClock::now();
  if (left <= ProcessClock::duration::zero()) return 0;
  const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return static_cast<int>(std::min<std::int64_t>(milliseconds, 60'000));
}

}  // namespace

bool readableBy(int descriptor, ProcessClock::time_point deadline) {
  while (true) {
    const int timeout = millisecondsUntil(deadline);
    pollfd entry{descriptor, POLLIN, 0};
    const int ready = ::poll(&entry, 1, timeout);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return true;
    if (ready == 0 && timeout == 0) return false;
  }
}

}  // namespace Platform
