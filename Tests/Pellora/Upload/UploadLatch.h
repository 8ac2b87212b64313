#pragma once

#include <condition_variable>
#include <mutex>

namespace Pellora {

// Keeps every request that waits on it waiting until it is opened, for good.
class UploadLatch {
 public:
  void wait() {
    std::unique_lock<std::mutex> hold(mutex_);
    ++waiting_;
    changed_.wait(hold, [this] { return open_; });
    --waiting_;
  }
  void open() {
    std::lock_guard<std::mutex> hold(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  bool holding() {
    std::lock_guard<std::mutex> hold(mutex_);
    return waiting_ > 0;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int waiting_ = 0;
  bool open_ = false;
};

}  // namespace Pellora
