#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/TimedWork.h"
#include "Platform/Dispatch/WorkToken.h"

namespace Platform {

// The main queue of a program without a user interface (a headless service, an end-to-end
// test): its loop runs on the thread that calls `run`, its timers follow the host clock
// (CLOCK_MONOTONIC), and work handed over from any thread wakes the loop through an eventfd.
// Between runs, work and timers wait; destroying the queue drops what never ran.
class LoopMainQueue final : public MainQueue {
 public:
  LoopMainQueue();
  ~LoopMainQueue() override;
  LoopMainQueue(const LoopMainQueue&) = delete;
  LoopMainQueue& operator=(const LoopMainQueue&) = delete;

  void async(std::function<void()> work) override;
  ScheduledWork after(double seconds, std::function<void()> work) override;
  // Deadlines are counted from the start, so they do not drift; a loop kept busy past several
  // deadlines runs the work once and goes on at the next deadline still ahead.
  RepeatingTimer repeating(double interval, std::function<void()> work) override;
  // The host clock (`HostClock`).
  MediaTime now() const override;

  // Runs the work as it falls due, one piece at a time, until `quit` is called; then returns.
  // Not from within its own work.
  void run();
  // The same, but returns at the latest once `seconds` (finite, 0 or more) have passed.
  void runFor(double seconds);
  // Makes the loop return once the work running now (if any) has ended; from any thread. A
  // quit while no loop runs ends the next run at once.
  void quit();

  // Whether the calling thread is running the loop now.
  bool isCurrent() const { return std::this_thread::get_id() == runner_.load(); }

 private:
  using Clock = TimedWork::Clock;
  using Timed = TimedWork;

  void schedule(Timed timed);
  void runTimed(const Timed& timed);
  void wake();
  void waitForWake(Clock::time_point until);
  void loop(Clock::time_point until);

  const int wakeFd_;
  std::mutex mutex_;
  std::deque<std::function<void()>> ready_;
  std::multimap<Clock::time_point, Timed> timers_;
  std::atomic<bool> quitting_{false};
  std::atomic<std::thread::id> runner_{};
};

}  // namespace Platform
