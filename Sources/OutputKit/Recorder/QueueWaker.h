#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <semaphore>
#include <string>
#include <thread>

#include "Platform/Dispatch/TaskQueue.h"

namespace OutputKit {

// Asks a queue, from a real-time thread, to run one piece of work soon. Handing work to a queue
// allocates, so the real-time thread only sets a flag and, when it was clear, wakes a thread of
// the waker's own, which hands the work over. Asks made before the work has begun are one: the
// work runs once for them all, after clearing the flag, so an ask that finds it clear again
// runs it once more. Whatever the work looks for (a ring the real-time thread filled before it
// asked) it therefore finds.
class QueueWaker {
 public:
  // `thread` names the waker's thread (at most 15 bytes show).
  QueueWaker(std::string thread, Platform::TaskQueue& queue, std::function<void()> work);
  // Stops the waker's thread; work already handed over stays with the queue.
  ~QueueWaker();
  QueueWaker(const QueueWaker&) = delete;
  QueueWaker& operator=(const QueueWaker&) = delete;

  // Any thread, real-time ones included: no allocation, no lock, no wait.
  void ask() noexcept;

 private:
  void run();

  Platform::TaskQueue& queue_;
  const std::function<void()> work_;
  // Shared with the work handed over, which may run after the waker has gone.
  const std::shared_ptr<std::atomic<bool>> asked_;
  std::counting_semaphore<> wake_{0};
  std::atomic<bool> ending_{false};
  std::thread thread_;  // last: it starts once everything it uses is there
};

}  // namespace OutputKit
