/*
 * Hands out tagged pictures from a platform pool that is created only for a usable size and limit.
 */
#include "RenderKit/Frames/FramePool.h"

#include "RenderKit/Frames/PixelBuffers.h"

namespace RenderKit {

FramePool::FramePool(std::int64_t width, std::int64_t height, Platform::PixelFormat format,
                     int limit)
    : width_(width), height_(height), format_(format), limit_(limit) {
  // A 0 × 1080 request leaves `pool_` empty, so `next()` returns null.
  if (width >= 1 && height >= 1 && limit >= 1) pool_.emplace(width, height, format, limit);
}

Platform::PixelBuffer::Ref FramePool::next() const {
  if (!pool_) return nullptr;
  auto buffer = pool_->take();
  if (buffer) PixelBuffers::tag(*buffer);
  return buffer;
}

}  // namespace RenderKit
