#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "Platform/Dispatch/TaskQueue.h"
#include "Platform/Dispatch/WorkToken.h"

namespace ClipFlowTests {

// A worker queue whose work waits until the test runs it, on the test's thread: what a job
// does off the main queue happens exactly when the test says.
class HeldQueue final : public Platform::TaskQueue {
 public:
  void async(std::function<void()> work) override { held_.push_back(std::move(work)); }
  Platform::ScheduledWork after(double, std::function<void()> work) override {
    held_.push_back(std::move(work));
    return {};
  }
  Platform::MediaTime now() const override {
    return Platform::MediaTime::make(0, Platform::MediaTime::nanosecondTimescale);
  }

  std::size_t size() const { return held_.size(); }
  // Runs the oldest piece of work; false when none waits.
  bool runOne() {
    if (held_.empty()) return false;
    auto work = std::move(held_.front());
    held_.pop_front();
    work();
    return true;
  }
  // Forgets the work that never ran. Held work may keep alive the object that holds this
  // queue, so a test's rig drops it before it goes.
  void drop() { held_.clear(); }

 private:
  std::deque<std::function<void()>> held_;
};

}  // namespace ClipFlowTests
