#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "QovVovividir/Prepare/AddSource/Choose/ChooseStepTools.h"

namespace ViewTests {

// The choose step's makes of pages, each on a thread of its own as the app starts them, but
// joined: by `join` when a test waits for every make started so far, and at the latest when
// this goes, before the queues their answers go to.
class MakeThreads {
 public:
  MakeThreads() = default;
  MakeThreads(const MakeThreads&) = delete;
  MakeThreads& operator=(const MakeThreads&) = delete;
  ~MakeThreads() { join(); }

  QovVovividir::ChooseStepTools::StartMake starter() {
    return [this](QovVovividir::MakeKind, std::function<void()> make) {
      const std::lock_guard<std::mutex> hold(mutex_);
      threads_.emplace_back(std::move(make));
    };
  }

  // Waits for every make started so far to end, and for those they started meanwhile.
  void join() {
    while (true) {
      std::vector<std::thread> started;
      {
        const std::lock_guard<std::mutex> hold(mutex_);
        started.swap(threads_);
      }
      if (started.empty()) return;
      for (std::thread& each : started) each.join();
    }
  }

 private:
  std::mutex mutex_;
  std::vector<std::thread> threads_;
};

}  // namespace ViewTests
