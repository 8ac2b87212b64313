#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "StreamBase/InputSink.h"

namespace InputKitTests {

// A sink that keeps what reached it: every picture and still with its time, size and a few of
// its samples, and every health. It holds the pixels of the last two pictures only, as the frame
// store does: a producer's pool runs dry when every picture it made is still held.
class PictureSink final : public StreamBase::InputSink {
 public:
  struct Picture {
    StreamBase::VideoFrame frame;  // its pixels gone, but for the last two
    std::int64_t time;             // host nanoseconds
    bool still;
    std::int64_t width;
    std::int64_t height;
    int firstLuma;  // the first and last samples of each plane
    int lastLuma;
    int firstChroma;
    int lastChroma;
  };

  void video(const StreamBase::VideoFrame& frame, const StreamBase::InputKey&) override {
    keep(frame, false);
  }
  void still(const std::optional<StreamBase::VideoFrame>& frame,
             const StreamBase::InputKey&) override {
    if (frame) keep(*frame, true);
  }
  void health(const StreamBase::InputHealth& health, const StreamBase::InputKey&) override {
    std::lock_guard hold(mutex_);
    healths_.push_back(health);
  }

  std::vector<Picture> pictures() const {
    std::lock_guard hold(mutex_);
    return pictures_;
  }
  std::vector<StreamBase::InputHealth> healths() const {
    std::lock_guard hold(mutex_);
    return healths_;
  }

 private:
  static int first(const Platform::PixelPlane& plane) { return plane.data[0]; }
  static int last(const Platform::PixelPlane& plane) {
    return plane.data[plane.bytesPerRow * static_cast<std::size_t>(plane.rows - 1) +
                      static_cast<std::size_t>(plane.width) - 1];
  }

  void keep(const StreamBase::VideoFrame& frame, bool still) {
    const auto& luma = frame.pixels->plane(0);
    const bool twoPlanes = frame.pixels->planeCount() > 1;
    const auto& chroma = frame.pixels->plane(twoPlanes ? 1 : 0);
    std::lock_guard hold(mutex_);
    if (pictures_.size() >= 2) pictures_[pictures_.size() - 2].frame.pixels.reset();
    pictures_.push_back({frame, frame.time.convertedRoundingDown(1'000'000'000).value, still,
                         frame.width(), frame.height(), first(luma), last(luma), first(chroma),
                         last(chroma)});
  }

  mutable std::mutex mutex_;
  std::vector<Picture> pictures_;
  std::vector<StreamBase::InputHealth> healths_;
};

}  // namespace InputKitTests
