#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace Platform {

// One piece of work that a queue runs later, once or repeatedly, shared by the queue and the
// caller's handle. Cancelling from another thread waits for a call in progress, so once
// `cancel` returns the work neither runs nor starts again, and what it captured is released.
class WorkToken {
 public:
  explicit WorkToken(std::function<void()> work) : work_(std::move(work)) {}
  WorkToken(const WorkToken&) = delete;
  WorkToken& operator=(const WorkToken&) = delete;

  // Runs the work unless it was cancelled. Returns whether it may run again: false once it was
  // cancelled, or after its one run when `again` is false; then the work is released.
  bool run(bool again);

  // Called from within the work itself, it returns at once and the work is released when the
  // call ends. From elsewhere it waits for a running call, so it must not be called from work
  // that this call is itself waiting for.
  void cancel();

  bool isCancelled() const { return cancelled_.load(); }

 private:
  std::mutex running_;
  std::function<void()> work_;
  std::atomic<bool> cancelled_{false};
  std::atomic<std::thread::id> runner_{};
};

}  // namespace Platform
