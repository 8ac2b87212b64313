/*
 * Keeps pending work in a map sorted by due time and then by hand-over number, and runs it on the
 * thread that moves the clock. `async`, `after` and `repeating` end in `schedule`; `advance` and
 * `runUntilIdle` take entries out again through `runNextDueBy` until none is due. One mutex guards
 * the clock, the counter and the map, and it is free while work runs, so that work can hand over
 * more.
 */
#include "Platform/Dispatch/ManualMainQueue.h"

#include <cmath>

#include "Platform/Base/Precondition.h"

namespace Platform {

ManualMainQueue::ManualMainQueue(MediaTime start) : now_(start) {
  TESSARY_PRECONDITION(start.valid, "a clock starts at a valid time");
}

void ManualMainQueue::async(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  schedule({std::make_shared<WorkToken>(std::move(work)), now_, 0, 0});
}

ScheduledWork ManualMainQueue::after(double seconds, std::function<void()> work) {
  TESSARY_PRECONDITION(std::isfinite(seconds) && seconds >= 0,
                       "a delay is finite and not negative");
  auto token = std::make_shared<WorkToken>(std::move(work));
  std::lock_guard lock(mutex_);
  schedule({token, now_.advanced(seconds), 0, 0});
  return ScheduledWork(token);
}

RepeatingTimer ManualMainQueue::repeating(double interval, std::function<void()> work) {
  TESSARY_PRECONDITION(std::isfinite(interval) && interval > 0,
                       "an interval is finite and above 0");
  auto token = std::make_shared<WorkToken>(std::move(work));
  std::lock_guard lock(mutex_);
  // Count 1 sets the first deadline one interval ahead: at clock 10 with an interval of 2 it is 10
  // + 2 × 1 = 12.
  schedule({token, now_, interval, 1});
  return RepeatingTimer(token);
}

MediaTime ManualMainQueue::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void ManualMainQueue::advance(double bySeconds) {
  TESSARY_PRECONDITION(std::isfinite(bySeconds) && bySeconds >= 0,
                       "a clock moves forward by a finite time");
  const MediaTime target = now().advanced(bySeconds);
  while (runNextDueBy(target)) {
  }
  std::lock_guard lock(mutex_);
  // The clock stands at the last due time that ran, so the rest of the way is still to go. If the
  // work itself advanced the clock beyond the target, it is not set back.
  if (now_ < target) now_ = target;
}

void ManualMainQueue::runUntilIdle() {
  while (runNextDueBy(now())) {
  }
}

// Called with the lock held.
void ManualMainQueue::schedule(Timed timed) {
  const MediaTime due = timed.first.advanced(timed.interval * static_cast<double>(timed.count));
  pending_.emplace(Key{due, handedOver_++}, std::move(timed));
}

bool ManualMainQueue::runNextDueBy(const MediaTime& limit) {
  Timed timed;
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty() || pending_.begin()->first.first > limit) return false;
    const MediaTime due = pending_.begin()->first.first;
    timed = std::move(pending_.begin()->second);
    pending_.erase(pending_.begin());
    if (now_ < due) now_ = due;
  }
  // Runs without the queue's lock, since the work may call `async`, `after` or `now`, which take
  // it.
  if (timed.token->run(timed.interval > 0)) {
    std::lock_guard lock(mutex_);
    ++timed.count;
    schedule(std::move(timed));
  }
  return true;
}

}  // namespace Platform
