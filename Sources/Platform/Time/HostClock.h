#pragma once

#include "Platform/Time/MediaTime.h"

namespace Platform {

// The host-time clock every timestamp is taken from: CLOCK_MONOTONIC in nanoseconds. Safe on
// real-time threads: no lock, no allocation.
struct HostClock {
  static MediaTime now();
};

}  // namespace Platform
