#pragma once

#include <string>

#include "Platform/Dispatch/SerialQueue.h"

namespace OutputKit {

// The encoders and the recorder keep pace with the program beside the render and mix threads,
// on a computer that also runs the slides' browser, so their threads ask for a priority above
// ordinary work (the nice value of work the operator waits for): from the system, and from
// RealtimeKit where the system refuses. What each got is noted in the process's scheduling
// book under its label.

// Asked on the queue's thread, as its next work.
void askEncoderPriority(Platform::SerialQueue& queue);
// Asked for the calling thread.
void askEncoderPriority(const std::string& label);

}  // namespace OutputKit
