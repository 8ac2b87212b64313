#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/Media/PixelBuffer.h"

namespace RenderKit {

inline const std::uint8_t* rowOf(const Platform::PixelPlane& plane, std::int64_t row) {
  return plane.data + static_cast<std::size_t>(row) * plane.bytesPerRow;
}

// The row, with the one after it asked into the cache ahead of use. Resampling reads a
// picture's rows in order, but each row is a stream of its own that the processor does not
// see coming; by the time the next destination row reads the next source row, it is there.
inline const std::uint8_t* rowReadingOn(const Platform::PixelPlane& plane, std::int64_t row) {
  if (row + 1 < plane.rows) {
    const std::uint8_t* next = rowOf(plane, row + 1);
    for (std::size_t offset = 0; offset < plane.bytesPerRow; offset += 64) {
      __builtin_prefetch(next + offset);
    }
  }
  return rowOf(plane, row);
}

}  // namespace RenderKit
