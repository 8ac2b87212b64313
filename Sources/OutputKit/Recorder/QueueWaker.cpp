#include "OutputKit/Recorder/QueueWaker.h"

#include <utility>

#include "Platform/Dispatch/ThreadName.h"

namespace OutputKit {

QueueWaker::QueueWaker(std::string thread, Platform::TaskQueue& queue, std::function<void()> work)
    : queue_(queue),
      work_(std::move(work)),
      asked_(std::make_shared<std::atomic<bool>>(false)),
      thread_([this, name = std::move(thread)] {
        Platform::nameCurrentThread(name);
        run();
      }) {}

QueueWaker::~QueueWaker() {
  ending_.store(true);
  wake_.release();
  thread_.join();
}

void QueueWaker::ask() noexcept {
  // Every access to the flag is a read-modify-write: the work's clearing then sees everything
  // each asking thread did before it asked.
  if (!asked_->exchange(true, std::memory_order_acq_rel)) wake_.release();
}

void QueueWaker::run() {
  for (;;) {
    wake_.acquire();
    if (ending_.load()) return;
    queue_.async([asked = asked_, work = work_] {
      asked->exchange(false, std::memory_order_acq_rel);
      work();
    });
  }
}

}  // namespace OutputKit
