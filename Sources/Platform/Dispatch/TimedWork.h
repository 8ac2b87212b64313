#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "Platform/Dispatch/WorkToken.h"

namespace Platform {

// Work a queue runs at times of the host clock (CLOCK_MONOTONIC): once, or at a fixed interval
// whose deadlines are counted from the start, so that they do not drift.
struct TimedWork {
  using Clock = std::chrono::steady_clock;

  std::shared_ptr<WorkToken> token;
  Clock::time_point first;
  Clock::duration interval;  // zero for work that runs once
  std::int64_t count;        // the deadline this entry waits for: first + count × interval

  // `seconds` from now (finite, 0 or more; the program stops otherwise).
  static TimedWork once(double seconds, std::function<void()> work);
  // Every `interval` seconds (finite, above 0), first one interval from now.
  static TimedWork every(double interval, std::function<void()> work);

  Clock::time_point due() const { return first + interval * count; }
  bool repeats() const { return interval != Clock::duration::zero(); }
  // After a run that ended at `now`: the entry for the next deadline still ahead, so that a
  // queue that was kept busy past several deadlines runs the work once, not in a burst.
  TimedWork following(Clock::time_point now) const;
};

}  // namespace Platform
