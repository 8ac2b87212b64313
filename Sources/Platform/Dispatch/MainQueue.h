#pragma once

#include <functional>

#include "Platform/Dispatch/RepeatingTimer.h"
#include "Platform/Dispatch/ScheduledWork.h"
#include "Platform/Dispatch/TaskQueue.h"
#include "Platform/Time/MediaTime.h"

namespace Platform {

// The main actor: the one thread on which the studio logic runs. Work handed to it from any
// thread runs there, one piece at a time, in the order it fell due. In the app it is the event
// loop of the user interface; tests drive a manual one on a virtual clock.
class MainQueue : public TaskQueue {
 public:
  // Runs the work every `interval` seconds (finite, above 0; the program stops otherwise),
  // first one interval from now, until the timer is cancelled or let go.
  virtual RepeatingTimer repeating(double interval, std::function<void()> work) = 0;
};

}  // namespace Platform
