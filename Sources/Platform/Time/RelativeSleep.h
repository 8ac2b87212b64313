#pragma once

namespace Platform {

// Sleeps for `seconds` counted from the moment the system takes the call. Unlike a deadline
// computed beforehand, this always blocks: a thread preempted between reading the clock and
// sleeping still gives up the processor once. A signal that interrupts the sleep does not end
// it early.
void sleepFor(double seconds);

}  // namespace Platform
