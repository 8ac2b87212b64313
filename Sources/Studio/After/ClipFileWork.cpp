#include "Studio/After/ClipFileWork.h"

#include <utility>

namespace Studio {

ClipFileWork& ClipFileWork::shared() {
  static ClipFileWork work;
  return work;
}

ClipFileWork::~ClipFileWork() { end(); }

void ClipFileWork::async(std::function<void()> work) {
  const std::lock_guard lock(mutex_);
  if (ended_) return;
  if (!queue_) {
    queue_ = std::make_unique<Platform::SerialQueue>("Tessary clip files",
                                                     Platform::QualityOfService::utility);
  }
  queue_->async([this, work = std::move(work)] {
    {
      const std::lock_guard started(mutex_);
      if (ended_) return;
    }
    work();
  });
}

void ClipFileWork::end() {
  std::unique_ptr<Platform::SerialQueue> queue;
  {
    const std::lock_guard lock(mutex_);
    ended_ = true;
    queue = std::move(queue_);
  }
  // The queue's end runs what it was handed, each piece returning at once, and joins its thread.
  queue.reset();
}

}  // namespace Studio
