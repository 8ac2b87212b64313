#include "Platform/Dispatch/LoopMainQueue.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>

#include "Platform/Base/Precondition.h"
#include "Platform/Time/HostClock.h"

namespace Platform {

LoopMainQueue::LoopMainQueue() : wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  TESSARY_PRECONDITION(wakeFd_ >= 0, "the main loop gets its wake-up descriptor");
}

LoopMainQueue::~LoopMainQueue() {
  TESSARY_PRECONDITION(!isCurrent(), "the main loop is not destroyed from its own work");
  std::multimap<Clock::time_point, Timed> timers;
  std::deque<std::function<void()>> ready;
  {
    std::lock_guard lock(mutex_);
    timers.swap(timers_);
    ready.swap(ready_);
  }
  // Cancelling releases what the timed work captured now rather than whenever its handle goes.
  for (auto& [due, timed] : timers) timed.token->cancel();
  ready.clear();
  close(wakeFd_);
}

void LoopMainQueue::async(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    ready_.push_back(std::move(work));
  }
  wake();
}

ScheduledWork LoopMainQueue::after(double seconds, std::function<void()> work) {
  Timed timed = Timed::once(seconds, std::move(work));
  ScheduledWork handle(timed.token);
  schedule(std::move(timed));
  return handle;
}

RepeatingTimer LoopMainQueue::repeating(double interval, std::function<void()> work) {
  Timed timed = Timed::every(interval, std::move(work));
  RepeatingTimer handle(timed.token);
  schedule(std::move(timed));
  return handle;
}

MediaTime LoopMainQueue::now() const { return HostClock::now(); }

void LoopMainQueue::run() { loop(Clock::time_point::max()); }

void LoopMainQueue::runFor(double seconds) {
  TESSARY_PRECONDITION(std::isfinite(seconds) && seconds >= 0, "a loop runs for a finite time");
  loop(Clock::now() +
       std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

void LoopMainQueue::quit() {
  quitting_.store(true);
  wake();
}

void LoopMainQueue::schedule(Timed timed) {
  {
    std::lock_guard lock(mutex_);
    const Clock::time_point due = timed.due();
    timers_.emplace(due, std::move(timed));
  }
  wake();
}

void LoopMainQueue::runTimed(const Timed& timed) {
  if (timed.token->run(timed.repeats())) schedule(timed.following(Clock::now()));
}

void LoopMainQueue::wake() {
  const std::uint64_t one = 1;
  // A full counter already wakes the loop; nothing else can go wrong with an eventfd write.
  [[maybe_unused]] const ssize_t written = write(wakeFd_, &one, sizeof one);
}

void LoopMainQueue::waitForWake(Clock::time_point until) {
  pollfd watched{wakeFd_, POLLIN, 0};
  timespec wait{};
  timespec* timeout = nullptr;
  if (until != Clock::time_point::max()) {
    const auto left = std::max(Clock::duration::zero(), until - Clock::now());
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    wait.tv_sec = static_cast<time_t>(nanoseconds / 1'000'000'000);
    wait.tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000);
    timeout = &wait;
  }
  if (ppoll(&watched, 1, timeout, nullptr) > 0) {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t drained = read(wakeFd_, &count, sizeof count);
  }
}

void LoopMainQueue::loop(Clock::time_point until) {
  TESSARY_PRECONDITION(runner_.load() == std::thread::id{}, "one main loop runs at a time");
  runner_.store(std::this_thread::get_id());
  for (;;) {
    if (quitting_.exchange(false)) break;
    std::function<void()> work;
    Clock::time_point wakeAt = until;
    {
      std::lock_guard lock(mutex_);
      const Clock::time_point now = Clock::now();
      while (!timers_.empty() && timers_.begin()->first <= now) {
        Timed timed = std::move(timers_.begin()->second);
        timers_.erase(timers_.begin());
        ready_.push_back([this, timed = std::move(timed)] { runTimed(timed); });
      }
      if (!ready_.empty()) {
        work = std::move(ready_.front());
        ready_.pop_front();
      } else if (!timers_.empty()) {
        wakeAt = std::min(wakeAt, timers_.begin()->first);
      }
    }
    if (work) {
      work();
      continue;
    }
    if (Clock::now() >= until) break;
    waitForWake(wakeAt);
  }
  runner_.store(std::thread::id{});
}

}  // namespace Platform
