#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

#include "StreamBase/InputSink.h"
#include "Support/Allocations/ThreadAllocations.h"

namespace InputKitTests {

// A sink that keeps every picture it is handed, with its key and how often the delivering
// thread had allocated by then, and lets a test wait for a number of them.
class CaptureSink final : public StreamBase::InputSink {
 public:
  struct Received {
    StreamBase::VideoFrame frame;
    StreamBase::InputKey key;
    // What the delivering thread allocated between the end of its call before, into any such
    // sink, and this one; nothing for its first.
    TestSupport::ThreadAllocations allocations;
  };

  // Whether the pictures themselves are kept; a producer's pool runs dry when a sink keeps them
  // all.
  explicit CaptureSink(bool keepsPictures = true) : keepsPictures_(keepsPictures) {}

  void video(const StreamBase::VideoFrame& frame, const StreamBase::InputKey& from) override {
    const TestSupport::ThreadAllocations now = TestSupport::ThreadAllocations::current();
    {
      std::lock_guard lock(mutex_);
      StreamBase::VideoFrame kept = frame;
      if (!keepsPictures_) kept.pixels.reset();
      received_.push_back(
          {kept, from, left() ? now.since(*left()) : TestSupport::ThreadAllocations{}});
      left() = TestSupport::ThreadAllocations::current();
    }
    arrived_.notify_all();
  }
  void still(const std::optional<StreamBase::VideoFrame>&, const StreamBase::InputKey&) override {}
  void health(const StreamBase::InputHealth&, const StreamBase::InputKey&) override {}

  // Waits up to ten seconds for `count` pictures in all; false when they did not come.
  bool waitFor(std::size_t count) const {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::seconds(10),
                             [&] { return received_.size() >= count; });
  }

  std::vector<Received> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  std::size_t count() const {
    std::lock_guard lock(mutex_);
    return received_.size();
  }

 private:
  const bool keepsPictures_;
  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::vector<Received> received_;

  // When this thread last left a sink of this kind: one mark for all of them, so that one
  // sink's bookkeeping is not counted against the producer at the next.
  static std::optional<TestSupport::ThreadAllocations>& left() {
    thread_local std::optional<TestSupport::ThreadAllocations> mark;
    return mark;
  }
};

}  // namespace InputKitTests
