/*
 * Creates single pictures that are tagged before the caller sees them, and tags or measures
 * existing ones.
 */
#include "RenderKit/Frames/PixelBuffers.h"

#include <new>

namespace RenderKit::PixelBuffers {

void tag(Platform::PixelBuffer& buffer) { buffer.setColourTags(Platform::ColourTags::bt709()); }

Platform::PixelBuffer::Ref make(std::int64_t width, std::int64_t height,
                                Platform::PixelFormat format) {
  if (width < 1 || height < 1) return nullptr;
  Platform::PixelBuffer::Ref buffer;
  // Only std::bad_alloc turns into null; another exception would pass on to the caller.
  try {
    buffer = Platform::PixelBuffer::make(width, height, format);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  tag(*buffer);
  return buffer;
}

std::int64_t dataSize(const Platform::PixelBuffer& buffer) {
  std::int64_t bytes = 0;
  for (int index = 0; index < buffer.planeCount(); ++index) {
    const Platform::PixelPlane& plane = buffer.plane(index);
    // A plane of 1080 rows at 2048 bytes each adds 2,211,840.
    bytes += static_cast<std::int64_t>(plane.bytesPerRow) * plane.rows;
  }
  return bytes;
}

}  // namespace RenderKit::PixelBuffers
