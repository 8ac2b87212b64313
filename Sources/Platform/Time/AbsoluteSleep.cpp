#include "Platform/Time/AbsoluteSleep.h"

#include <cerrno>
#include <ctime>

#include "Platform/Base/Precondition.h"

namespace Platform {

void sleepUntil(const MediaTime& hostTime) {
  TESSARY_PRECONDITION(hostTime.valid, "a deadline is a valid time");
  MediaTime deadline = hostTime.convertedRoundingDown(MediaTime::nanosecondTimescale);
  // Never wake before the deadline: a time between two nanoseconds waits for the later one.
  if (deadline < hostTime) deadline.value += 1;
  timespec until{};
  until.tv_sec = static_cast<time_t>(deadline.value / MediaTime::nanosecondTimescale);
  until.tv_nsec = static_cast<long>(deadline.value % MediaTime::nanosecondTimescale);
  if (until.tv_nsec < 0) {
    until.tv_sec -= 1;
    until.tv_nsec += MediaTime::nanosecondTimescale;
  }
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

}  // namespace Platform
