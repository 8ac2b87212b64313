#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/Media/PixelBuffer.h"

namespace Platform {

// Packed 4:2:2 pictures, as most webcams send them uncompressed, to NV12 of the same size in one
// pass: the luma as it comes, each chroma sample the mean of the two rows it stands for, full
// range brought to video range when asked. The width is even (a packed pair holds two pixels);
// the buffer is a '420v' buffer of the picture's size.
struct PackedPictures {
  enum class Order { yuyv, uyvy };

  static void toNV12(const std::uint8_t* pixels, std::size_t bytesPerRow, Order order,
                     bool fullRange, PixelBuffer& into);
};

}  // namespace Platform
