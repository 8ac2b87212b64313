#include "Platform/Dispatch/SerialQueue.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Precondition.h"
#include "Platform/Dispatch/ThreadName.h"
#include "Platform/Time/HostClock.h"

namespace Platform {

namespace {

std::chrono::steady_clock::duration durationOf(double seconds) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(seconds));
}

}  // namespace

SerialQueue::SerialQueue(std::string label, QualityOfService quality)
    : label_(std::move(label)), quality_(quality), thread_([this] { loop(); }) {}

SerialQueue::~SerialQueue() {
  TESSARY_PRECONDITION(!isCurrent(), "a serial queue is not destroyed from its own thread");
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  // Timed work that never fell due is dropped; cancelling releases what it captured now
  // rather than whenever its handle goes.
  for (auto& [due, timed] : timers_) timed.token->cancel();
}

void SerialQueue::async(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    ready_.push_back(std::move(work));
  }
  wake_.notify_one();
}

void SerialQueue::runAndWait(const std::function<void()>& work) {
  TESSARY_PRECONDITION(!isCurrent(), "sync is not called on the queue's own thread");
  std::mutex doneMutex;
  std::condition_variable doneSignal;
  bool done = false;
  async([&] {
    work();
    std::lock_guard lock(doneMutex);
    done = true;
    doneSignal.notify_one();
  });
  std::unique_lock lock(doneMutex);
  doneSignal.wait(lock, [&] { return done; });
}

MediaTime SerialQueue::now() const { return HostClock::now(); }

ScheduledWork SerialQueue::after(double seconds, std::function<void()> work) {
  TESSARY_PRECONDITION(std::isfinite(seconds) && seconds >= 0,
                       "a delay is finite and not negative");
  auto token = std::make_shared<WorkToken>(std::move(work));
  schedule({token, Clock::now() + durationOf(seconds), Clock::duration::zero(), 0});
  return ScheduledWork(token);
}

RepeatingTimer SerialQueue::repeating(double interval, std::function<void()> work) {
  TESSARY_PRECONDITION(std::isfinite(interval) && interval > 0,
                       "an interval is finite and above 0");
  const Clock::duration step = std::max(durationOf(interval), Clock::duration(1));
  auto token = std::make_shared<WorkToken>(std::move(work));
  schedule({token, Clock::now(), step, 1});
  return RepeatingTimer(token);
}

void SerialQueue::schedule(Timed timed) {
  std::shared_ptr<WorkToken> dropped;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) {
      dropped = timed.token;  // dropped like the other timed work
    } else {
      const Clock::time_point due = timed.first + timed.interval * timed.count;
      timers_.emplace(due, std::move(timed));
    }
  }
  // Cancelling waits on the work's own lock, which is never taken under the queue's lock.
  if (dropped) {
    dropped->cancel();
  } else {
    wake_.notify_one();
  }
}

void SerialQueue::runTimed(const Timed& timed) {
  const bool repeats = timed.interval != Clock::duration::zero();
  if (!timed.token->run(repeats)) return;
  // The next deadline still ahead: a queue that was kept busy does not run the work in a burst.
  const Clock::duration late = Clock::now() - timed.first;
  const std::int64_t passed = late / timed.interval;
  schedule({timed.token, timed.first, timed.interval, std::max(timed.count, passed) + 1});
}

void SerialQueue::loop() {
  nameCurrentThread(label_);
  applyToCurrentThread(quality_);
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!stopping_) {
      const Clock::time_point now = Clock::now();
      while (!timers_.empty() && timers_.begin()->first <= now) {
        Timed timed = std::move(timers_.begin()->second);
        timers_.erase(timers_.begin());
        ready_.push_back([this, timed = std::move(timed)] { runTimed(timed); });
      }
    }
    if (!ready_.empty()) {
      std::function<void()> work = std::move(ready_.front());
      ready_.pop_front();
      lock.unlock();
      work();
      work = nullptr;  // what it captured goes before the lock is taken again
      lock.lock();
      continue;
    }
    if (stopping_) return;
    if (timers_.empty()) {
      wake_.wait(lock);
    } else {
      wake_.wait_until(lock, timers_.begin()->first);
    }
  }
}

}  // namespace Platform
