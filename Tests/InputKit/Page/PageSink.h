#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "StreamBase/InputSink.h"

namespace InputKitTests {

// What a web page input hands its sink: the times and sizes of its pictures and stills (their
// buffers are let go at once, as the engine does, so that the input's pool never runs dry) and
// its healths.
class PageSink final : public StreamBase::InputSink {
 public:
  struct Picture {
    Platform::MediaTime time;
    std::int64_t width = 0;
    std::int64_t height = 0;
  };

  void video(const StreamBase::VideoFrame& frame, const StreamBase::InputKey&) override {
    std::lock_guard<std::mutex> hold(mutex_);
    pictures_.push_back({frame.time, frame.width(), frame.height()});
    changed_.notify_all();
  }
  void still(const std::optional<StreamBase::VideoFrame>& frame,
             const StreamBase::InputKey&) override {
    std::lock_guard<std::mutex> hold(mutex_);
    if (frame) stills_.push_back({frame->time, frame->width(), frame->height()});
    changed_.notify_all();
  }
  void health(const StreamBase::InputHealth& health, const StreamBase::InputKey&) override {
    std::lock_guard<std::mutex> hold(mutex_);
    healths_.push_back(health);
    changed_.notify_all();
  }

  std::vector<Picture> pictures() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return pictures_;
  }
  std::vector<Picture> stills() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return stills_;
  }
  std::vector<StreamBase::InputHealth> healths() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return healths_;
  }
  std::optional<StreamBase::InputHealth> lastHealth() const {
    std::lock_guard<std::mutex> hold(mutex_);
    if (healths_.empty()) return std::nullopt;
    return healths_.back();
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Picture> pictures_;
  std::vector<Picture> stills_;
  std::vector<StreamBase::InputHealth> healths_;
};

}  // namespace InputKitTests
