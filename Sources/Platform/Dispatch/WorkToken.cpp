#include "Platform/Dispatch/WorkToken.h"

namespace Platform {

bool WorkToken::run(bool again) {
  std::function<void()> finished;
  {
    std::lock_guard lock(running_);
    if (cancelled_.load()) return false;
    runner_.store(std::this_thread::get_id());
    work_();
    runner_.store(std::thread::id{});
    if (again && !cancelled_.load()) return true;
    finished = std::move(work_);
  }
  // What the work captured is released outside the lock: its destructors may cancel other work.
  return false;
}

void WorkToken::cancel() {
  cancelled_.store(true);
  if (runner_.load() == std::this_thread::get_id()) return;
  std::function<void()> released;
  {
    std::lock_guard lock(running_);
    released = std::move(work_);
  }
}

}  // namespace Platform
