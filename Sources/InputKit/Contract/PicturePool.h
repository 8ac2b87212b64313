#pragma once

#include <cstdint>
#include <memory>

#include "Platform/Media/PixelBuffer.h"
#include "Platform/Media/PixelBufferPool.h"

namespace InputKit {

// A 'BGRA' pool of its owner's, made at the first buffer and again whenever the size asked for
// changes. Used from one thread or queue at a time.
class PicturePool {
 public:
  // Buffers the pool holds at most at once.
  static constexpr int minimum = 4;

  // A tagged 'BGRA' buffer of that size; none when no pool of that size can be made (tried again
  // at the next call) or all its buffers are in use.
  Platform::PixelBuffer::Ref buffer(std::int64_t width, std::int64_t height);

 private:
  std::unique_ptr<Platform::PixelBufferPool> pool_;
};

}  // namespace InputKit
