#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

#include "StreamBase/InputSink.h"

namespace InputKitTesting {

// A sink that keeps every still and every health it is told, and lets a test wait for them.
class StillSink final : public StreamBase::InputSink {
 public:
  void video(const StreamBase::VideoFrame&, const StreamBase::InputKey&) override {}
  void still(const std::optional<StreamBase::VideoFrame>& frame,
             const StreamBase::InputKey&) override {
    const std::lock_guard hold(mutex_);
    stills_.push_back(frame ? frame->pixels : nullptr);
    changed_.notify_all();
  }
  void health(const StreamBase::InputHealth& health, const StreamBase::InputKey&) override {
    const std::lock_guard hold(mutex_);
    healths_.push_back(health);
    changed_.notify_all();
  }

  std::vector<Platform::PixelBuffer::Ref> stills() const {
    const std::lock_guard hold(mutex_);
    return stills_;
  }
  std::vector<StreamBase::InputHealth> healths() const {
    const std::lock_guard hold(mutex_);
    return healths_;
  }
  // Waits, for 20 s at most, until this many healths were told; whether they were.
  bool waitForHealths(std::size_t count) {
    std::unique_lock hold(mutex_);
    return changed_.wait_for(hold, std::chrono::seconds(20),
                             [&] { return healths_.size() >= count; });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Platform::PixelBuffer::Ref> stills_;
  std::vector<StreamBase::InputHealth> healths_;
};

}  // namespace InputKitTesting
