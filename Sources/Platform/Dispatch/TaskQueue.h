#pragma once

#include <functional>

#include "Platform/Dispatch/ScheduledWork.h"
#include "Platform/Time/MediaTime.h"

namespace Platform {

// A queue that runs work one piece at a time, in the order it falls due, with a clock of its
// own: the serial queues of the app and the manual queue of tests. Code that keeps its
// deadlines on the queue it runs on takes this, so a test can move the clock by hand.
class TaskQueue {
 public:
  virtual ~TaskQueue() = default;

  // Runs the work soon, after the work handed over before it. Safe from any thread.
  virtual void async(std::function<void()> work) = 0;

  // Runs the work once, `seconds` from now (finite, 0 or more; the program stops otherwise).
  virtual ScheduledWork after(double seconds, std::function<void()> work) = 0;

  // The queue's clock, a host time: what `after` measures by.
  virtual MediaTime now() const = 0;
};

}  // namespace Platform
