#pragma once

#include <chrono>

namespace Platform {

using ProcessClock = std::chrono::steady_clock;

// Waits until the descriptor can be read (or has failed, for the read to report) or the deadline
// passes; false at the deadline.
bool readableBy(int descriptor, ProcessClock::time_point deadline);

}  // namespace Platform
