/*
 * Lays out a picture's one or two planes in a single aligned allocation. The constructor first
 * works out each plane's row length and row count, then allocates their sum, and last points the
 * planes into that memory back to back.
 */
#include "Platform/Media/PixelBuffer.h"

#include <cstdlib>
#include <new>

#include "Platform/Base/Precondition.h"

namespace Platform {

namespace {

std::size_t alignedRow(std::int64_t bytes) {
  const auto size = static_cast<std::size_t>(bytes);
  // Rounds up to a multiple of 64: 1920 stays 1920, while 1921 becomes 1984.
  return (size + PixelBuffer::alignment - 1) / PixelBuffer::alignment * PixelBuffer::alignment;
}

}  // namespace

void PixelBuffer::FreeMemory::operator()(std::uint8_t* memory) const { std::free(memory); }

PixelBuffer::Ref PixelBuffer::make(std::int64_t width, std::int64_t height, PixelFormat format) {
  return Ref(new PixelBuffer(width, height, format));
}

PixelBuffer::PixelBuffer(std::int64_t width, std::int64_t height, PixelFormat format)
    : width_(width), height_(height), format_(format) {
  TESSARY_PRECONDITION(width >= 1 && height >= 1, "a pixel buffer needs a size");
  switch (format) {
    case PixelFormat::yuv420VideoRange:
    case PixelFormat::yuv420TenBitVideoRange: {
      const std::int64_t bytes = format == PixelFormat::yuv420VideoRange ? 1 : 2;
      // Odd sizes round up so that the last column and row still have chroma: 5 by 3 luma samples
      // get 3 by 2 chroma samples.
      const std::int64_t chromaWidth = (width + 1) / 2;
      const std::int64_t chromaRows = (height + 1) / 2;
      planes_[0] = {nullptr, alignedRow(width * bytes), width, height};
      planes_[1] = {nullptr, alignedRow(chromaWidth * 2 * bytes), chromaWidth, chromaRows};
      planeCount_ = 2;
      break;
    }
    case PixelFormat::bgra:
      planes_[0] = {nullptr, alignedRow(width * 4), width, height};
      planeCount_ = 1;
      break;
  }
  // `aligned_alloc` wants a size that is a multiple of the alignment, which holds because every
  // row length is one. `dataSize` reads the planes and their count, so both must be set before
  // this.
  memory_.reset(static_cast<std::uint8_t*>(std::aligned_alloc(alignment, dataSize())));
  if (!memory_) throw std::bad_alloc();
  std::uint8_t* next = memory_.get();
  for (int index = 0; index < planeCount_; ++index) {
    planes_[index].data = next;
    next += planes_[index].bytesPerRow * static_cast<std::size_t>(planes_[index].rows);
  }
}

std::size_t PixelBuffer::dataSize() const {
  std::size_t total = 0;
  for (int index = 0; index < planeCount_; ++index) {
    total += planes_[index].bytesPerRow * static_cast<std::size_t>(planes_[index].rows);
  }
  return total;
}

const PixelPlane& PixelBuffer::plane(int index) const {
  TESSARY_PRECONDITION(index >= 0 && index < planeCount_, "no such plane");
  return planes_[static_cast<std::size_t>(index)];
}

}  // namespace Platform
