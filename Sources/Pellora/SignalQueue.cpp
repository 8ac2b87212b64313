/*
 * Counts signals until a reader comes, then posts one task for each. Both calls hold the mutex
 * while posting, so waiting signals are queued before new ones.
 */
#include "Pellora/SignalQueue.h"

namespace Pellora {

void SignalQueue::send() {
  std::lock_guard<std::mutex> hold(mutex_);
  if (reader_ == nullptr) {
    ++waiting_;
    return;
  }
  queue_->async([reader = reader_] { (*reader)(); });
}

void SignalQueue::read(Platform::TaskQueue& queue, std::function<void()> reader) {
  std::lock_guard<std::mutex> hold(mutex_);
  queue_ = &queue;
  reader_ = std::make_shared<std::function<void()>>(std::move(reader));
  for (; waiting_ > 0; --waiting_) queue.async([reader = reader_] { (*reader)(); });
}

}  // namespace Pellora
