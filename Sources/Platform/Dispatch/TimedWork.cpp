/*
 * Turns seconds into deadlines on the steady clock and finds each next deadline from the start
 * time, not from the last run.
 */
#include "Platform/Dispatch/TimedWork.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Precondition.h"

namespace Platform {

namespace {

TimedWork::Clock::duration durationOf(double seconds) {
  return std::chrono::duration_cast<TimedWork::Clock::duration>(
      std::chrono::duration<double>(seconds));
}

}  // namespace

TimedWork TimedWork::once(double seconds, std::function<void()> work) {
  TESSARY_PRECONDITION(std::isfinite(seconds) && seconds >= 0,
                       "a delay is finite and not negative");
  return {std::make_shared<WorkToken>(std::move(work)), Clock::now() + durationOf(seconds),
          Clock::duration::zero(), 0};
}

TimedWork TimedWork::every(double interval, std::function<void()> work) {
  TESSARY_PRECONDITION(std::isfinite(interval) && interval > 0,
                       "an interval is finite and above 0");
  // An interval shorter than one clock tick would become zero, which marks work that runs once and
  // would make `following` divide by zero.
  const Clock::duration step = std::max(durationOf(interval), Clock::duration(1));
  return {std::make_shared<WorkToken>(std::move(work)), Clock::now(), step, 1};
}

TimedWork TimedWork::following(Clock::time_point now) const {
  // With an interval of 2 s, a run for count 1 that ends 7 s after the start gives 3 passed and
  // count 4, due at 8 s.
  const std::int64_t passed = (now - first) / interval;
  return {token, first, interval, std::max(count, passed) + 1};
}

}  // namespace Platform
