#pragma once

#include <chrono>

#include "Platform/Dispatch/Cancellation.h"

namespace Platform {

// Blocks the calling worker thread for the duration, or until the token is cancelled; whether
// the whole duration passed uncancelled.
bool sleepUnlessCancelled(std::chrono::nanoseconds duration, const Cancellation& cancellation);

}  // namespace Platform
