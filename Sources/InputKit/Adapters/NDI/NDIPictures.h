#pragma once

#include <memory>

#include "InputKit/Adapters/NDI/NDIArrival.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Media/PixelBufferPool.h"

namespace InputKit {

// Copies received pictures into pooled 'BGRA' buffers tagged BT.709, a pool for the current
// picture size (made again when the size changes). Once the pool holds what the consumer keeps,
// a picture allocates nothing. One thread.
class NDIPictures {
 public:
  // Buffers the pool holds at most at once.
  static constexpr int minimum = 6;

  // The picture in a buffer of the pool: premultiplied when it has transparency, with alpha 255
  // when it has none or when `opaque`. None when no pool or buffer could be had.
  Platform::PixelBuffer::Ref take(const NDIArrival::Video& video, bool opaque);

  // Lets go of the pool (buffers still held elsewhere stay valid).
  void reset() { pool_.reset(); }

 private:
  std::unique_ptr<Platform::PixelBufferPool> pool_;
};

}  // namespace InputKit
