#pragma once

#include <cstdint>
#include <optional>

#include "Platform/Media/PixelBufferPool.h"

namespace RenderKit {

// BT.709 pictures of one size and format with a limit on how many are in use at once, so that a
// part that outruns its consumers gets no picture instead of growing without bound. Nothing
// changes after construction; any thread may take pictures.
class FramePool {
 public:
  // A size below 1 × 1 or a limit below 1 makes a pool that gives nothing.
  FramePool(std::int64_t width, std::int64_t height, Platform::PixelFormat format, int limit);

  std::int64_t width() const { return width_; }
  std::int64_t height() const { return height_; }
  Platform::PixelFormat format() const { return format_; }
  int limit() const { return limit_; }

  // A tagged picture; none when `limit` pictures are in use, the pool could not be made or
  // memory runs out. The picture comes back to the pool when its last holder lets go.
  Platform::PixelBuffer::Ref next() const;

 private:
  std::int64_t width_;
  std::int64_t height_;
  Platform::PixelFormat format_;
  int limit_;
  std::optional<Platform::PixelBufferPool> pool_;
};

}  // namespace RenderKit
