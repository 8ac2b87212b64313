/*
 * Reads the real-time clock and shifts its Unix seconds to the 2001 reference date.
 */
#include "Platform/Time/Date.h"

#include <ctime>

namespace Platform {

Date Date::now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return fromUnixSeconds(static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9);
}

}  // namespace Platform
