#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "Platform/Dispatch/TaskQueue.h"
#include "Platform/Time/HostClock.h"

namespace TestSupport {

// Work handed to it waits until the test runs it, in whichever order the test picks: workers
// running side by side, their interleavings stepped by hand.
class HeldWork final : public Platform::TaskQueue {
 public:
  void async(std::function<void()> work) override {
    std::lock_guard lock(mutex_);
    held_.push_back(std::move(work));
  }
  Platform::ScheduledWork after(double, std::function<void()> work) override {
    async(std::move(work));
    return {};
  }
  Platform::MediaTime now() const override { return Platform::HostClock::now(); }

  std::size_t count() {
    std::lock_guard lock(mutex_);
    return held_.size();
  }
  // Forgets the held work unrun, and what it holds with it: work that holds the object whose
  // worker this is would otherwise keep both alive for ever.
  void drop() {
    std::vector<std::function<void()>> dropped;
    {
      std::lock_guard lock(mutex_);
      dropped.swap(held_);
    }
  }
  // Runs the held work at this place in the order it came, on the calling thread.
  void run(std::size_t place) {
    std::function<void()> work;
    {
      std::lock_guard lock(mutex_);
      work = std::move(held_.at(place));
      held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(place));
    }
    work();
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> held_;
};

}  // namespace TestSupport
