/*
 * Keeps one pool, for the size last asked for, and takes tagged buffers from it.
 */
#include "InputKit/Contract/PicturePool.h"

#include "InputKit/Contract/Pictures.h"

namespace InputKit {

Platform::PixelBuffer::Ref PicturePool::buffer(std::int64_t width, std::int64_t height) {
  // Calls alternating between two sizes rebuild the pool each time.
  if (!pool_ || pool_->width() != width || pool_->height() != height) {
    pool_ = Pictures::pool(width, height, Platform::PixelFormat::bgra, minimum);
  }
  return pool_ ? Pictures::buffer(*pool_) : nullptr;
}

}  // namespace InputKit
