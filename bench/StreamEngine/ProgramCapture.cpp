#include "ProgramCapture.h"

#include <cstring>

#include "Platform/Media/PixelBuffer.h"

namespace StreamEngineBench {

ProgramCapture::ProgramCapture(std::int64_t width, std::int64_t height, int pictures)
    : width_(width),
      height_(height),
      pictures_(pictures),
      pictureBytes_(static_cast<std::size_t>(width * height * 3 / 2)),
      // Zeroed here, so that the render thread's copies find their pages already there.
      bytes_(pictureBytes_ * static_cast<std::size_t>(pictures)) {}

void ProgramCapture::video(const StreamBase::VideoFrame& frame) {
  const int n = kept_.load();
  const Platform::PixelBuffer::Ref& pixels = frame.pixels;
  if (n == pictures_ || !pixels || pixels->width() != width_ || pixels->height() != height_ ||
      pixels->planeCount() != 2) {
    return;
  }
  std::uint8_t* into = bytes_.data() + pictureBytes_ * static_cast<std::size_t>(n);
  // NV12: the luma rows, then half as many rows of interleaved chroma, each `width` bytes.
  for (int plane = 0; plane < 2; ++plane) {
    const Platform::PixelPlane& rows = pixels->plane(plane);
    for (std::int64_t y = 0; y < rows.rows; ++y) {
      std::memcpy(into, rows.data + y * static_cast<std::int64_t>(rows.bytesPerRow),
                  static_cast<std::size_t>(width_));
      into += width_;
    }
  }
  kept_.store(n + 1);
}

}  // namespace StreamEngineBench
