#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <QColor>

#include "Platform/Media/PixelBuffer.h"
#include "QovVovividir/Pieces/Monitors/MonitorFeed.h"
#include "StreamBase/VideoFrame.h"
#include "Support/VideoPictures.h"

namespace MonitorTests {

// A video-range BT.709 colour as the engine's pictures carry it, and the colour it shows.
struct Yuv {
  int y, cb, cr;

  QColor shown() const {
    const double luma = 1.164384 * (y - 16);
    const auto channel = [](double value) {
      return static_cast<int>(std::clamp(value + 0.5, 0.0, 255.0));
    };
    return QColor(channel(luma + 1.792741 * (cr - 128)),
                  channel(luma - 0.213249 * (cb - 128) - 0.532909 * (cr - 128)),
                  channel(luma + 2.112402 * (cb - 128)));
  }
};

// An NV12 picture of one colour.
inline Platform::PixelBuffer::Ref nv12(std::int64_t width, std::int64_t height, Yuv colour) {
  return TestSupport::videoPicture(
      width, height, [&](std::int64_t) { return static_cast<std::uint8_t>(colour.y); },
      static_cast<std::uint8_t>(colour.cb), static_cast<std::uint8_t>(colour.cr));
}

// A scripted stand-in for the studio's monitors, which need an engine drawing pictures: an
// attach/detach pair that keeps the sinks by token and a thread of its own that calls them
// with the frames it is given, as the engine's drawing thread does. Like the engine, it may
// call a sink once more just after it was detached (a frame already being handed over).
class ScriptedFeed {
 public:
  explicit ScriptedFeed(StreamBase::CanvasSize canvas = StreamBase::CanvasSize::hd)
      : canvas_(canvas) {}
  ~ScriptedFeed() { stop(); }
  ScriptedFeed(const ScriptedFeed&) = delete;
  ScriptedFeed& operator=(const ScriptedFeed&) = delete;

  QovVovividir::MonitorFeed feed() {
    return {[this](QovVovividir::FeedImage::Sink sink) {
              const std::lock_guard guard(lock_);
              const int token = ++tokens_;
              sinks_.emplace(token, std::move(sink));
              attached_.push_back(token);
              return token;
            },
            [this](int token) {
              const std::lock_guard guard(lock_);
              sinks_.erase(token);
              detached_.push_back(token);
            },
            canvas_};
  }

  // Hands the frame to every sink attached, `count` times, from the feed's thread; returns
  // once it has.
  void send(const Platform::PixelBuffer::Ref& frame, int count = 1) {
    std::thread([&] {
      for (int each = 0; each < count; ++each) deliver(frame);
    }).join();
  }

  // Hands the frame to every sink attached, over and over from the feed's thread, until `stop`.
  void run(Platform::PixelBuffer::Ref frame) {
    stop();
    running_.store(true);
    thread_ = std::thread([this, frame = std::move(frame)] {
      while (running_.load()) {
        deliver(frame);
        std::this_thread::yield();
      }
    });
  }
  void stop() {
    running_.store(false);
    if (thread_.joinable()) thread_.join();
  }

  std::vector<int> attached() const {
    const std::lock_guard guard(lock_);
    return attached_;
  }
  std::vector<int> detached() const {
    const std::lock_guard guard(lock_);
    return detached_;
  }
  std::size_t sinkCount() const {
    const std::lock_guard guard(lock_);
    return sinks_.size();
  }
  std::int64_t delivered() const { return delivered_.load(); }

 private:
  void deliver(const Platform::PixelBuffer::Ref& frame) {
    std::vector<QovVovividir::FeedImage::Sink> sinks;
    {
      const std::lock_guard guard(lock_);
      for (const auto& [token, sink] : sinks_) sinks.push_back(sink);
    }
    const StreamBase::VideoFrame picture{frame, Platform::MediaTime()};
    for (const auto& sink : sinks) sink(picture);
    delivered_.fetch_add(1);
  }

  const StreamBase::CanvasSize canvas_;
  mutable std::mutex lock_;
  int tokens_ = 0;
  std::map<int, QovVovividir::FeedImage::Sink> sinks_;
  std::vector<int> attached_;
  std::vector<int> detached_;
  std::atomic<bool> running_{false};
  std::atomic<std::int64_t> delivered_{0};
  std::thread thread_;
};

}  // namespace MonitorTests
