#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "StreamBase/InputSink.h"

namespace InputKitTesting {

// A sink that keeps everything an NDI input tells it, in order, and lets a test wait for it.
class NDISink final : public StreamBase::InputSink {
 public:
  struct Picture {
    Platform::PixelBuffer::Ref pixels;
    Platform::MediaTime time;
    // The first pixel's four bytes, blue first.
    std::uint32_t first() const {
      const std::uint8_t* p = pixels->plane(0).data;
      return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
             std::uint32_t{p[3]} << 24;
    }
  };

  void video(const StreamBase::VideoFrame& frame, const StreamBase::InputKey&) override {
    change([&] { pictures_.push_back({frame.pixels, frame.time}); });
  }
  void still(const std::optional<StreamBase::VideoFrame>&, const StreamBase::InputKey&) override {}
  void health(const StreamBase::InputHealth& health, const StreamBase::InputKey&) override {
    change([&] { healths_.push_back(health); });
  }
  void blank(bool blanked, const StreamBase::InputKey&) override {
    change([&] { blanks_.push_back(blanked); });
  }

  std::vector<Picture> pictures() const { return read(pictures_); }
  std::vector<StreamBase::InputHealth> healths() const { return read(healths_); }
  std::vector<bool> blanks() const { return read(blanks_); }

  // Waits, for 20 s at most, until the condition on the sink holds; whether it did.
  bool waitFor(const std::function<bool(const NDISink&)>& condition) const {
    // The condition reads the sink under the same (recursive) lock the wait holds.
    std::unique_lock hold(mutex_);
    return changed_.wait_for(hold, std::chrono::seconds(20), [&] { return condition(*this); });
  }
  bool waitForPictures(std::size_t count) const {
    return waitFor([count](const NDISink& sink) { return sink.pictures().size() >= count; });
  }
  bool waitForBlanks(const std::vector<bool>& blanks) const {
    return waitFor([&](const NDISink& sink) { return sink.blanks() == blanks; });
  }
  bool waitForHealth(const StreamBase::InputHealth& health) const {
    return waitFor([&](const NDISink& sink) {
      const auto told = sink.healths();
      return !told.empty() && told.back() == health;
    });
  }

 private:
  template <class Change>
  void change(Change&& apply) {
    {
      const std::lock_guard hold(mutex_);
      apply();
    }
    changed_.notify_all();
  }
  template <class T>
  T read(const T& value) const {
    const std::lock_guard hold(mutex_);
    return value;
  }

  mutable std::recursive_mutex mutex_;
  mutable std::condition_variable_any changed_;
  std::vector<Picture> pictures_;
  std::vector<StreamBase::InputHealth> healths_;
  std::vector<bool> blanks_;
};

// A clock a test sets, for the input's uptime or host time, read from any thread. It counts its
// reads, so that a test can wait for a loop that reads it to go round.
class ScriptedSeconds {
 public:
  explicit ScriptedSeconds(double seconds) : seconds_(seconds) {}
  void set(double seconds) {
    const std::lock_guard hold(mutex_);
    seconds_ = seconds;
  }
  double operator()() {
    double seconds = 0;
    {
      const std::lock_guard hold(mutex_);
      seconds = seconds_;
      ++reads_;
    }
    read_.notify_all();
    return seconds;
  }
  // Waits, for 20 s at most, until the clock was read `count` more times than so far.
  bool waitForReads(std::int64_t count) {
    std::unique_lock hold(mutex_);
    const std::int64_t wanted = reads_ + count;
    return read_.wait_for(hold, std::chrono::seconds(20), [&] { return reads_ >= wanted; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable read_;
  double seconds_;
  std::int64_t reads_ = 0;
};

}  // namespace InputKitTesting
