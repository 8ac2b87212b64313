#pragma once

#include "Platform/Time/MediaTime.h"

namespace Platform {

// Sleeps until the host clock reaches `hostTime` (an absolute deadline, so a loop that sleeps
// frame by frame never accumulates lateness). A deadline in the past returns at once; a signal
// that interrupts the sleep does not end it early.
void sleepUntil(const MediaTime& hostTime);

}  // namespace Platform
