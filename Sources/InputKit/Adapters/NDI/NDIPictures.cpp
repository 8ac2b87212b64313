/*
 * Copies a received picture into a pooled buffer, so the caller can release the frame as soon as
 * take returns.
 */
#include "InputKit/Adapters/NDI/NDIPictures.h"

#include "InputKit/Adapters/NDI/NDIPixels.h"
#include "InputKit/Contract/Pictures.h"

namespace InputKit {

Platform::PixelBuffer::Ref NDIPictures::take(const NDIArrival::Video& video, bool opaque) {
  if (video.width < 1 || video.height < 1) return nullptr;
  if (!pool_ || pool_->width() != video.width || pool_->height() != video.height) {
    // If no pool can be made, pool_ stays empty and the next picture tries again.
    pool_ = Pictures::pool(video.width, video.height, Platform::PixelFormat::bgra, minimum);
    if (!pool_) return nullptr;
  }
  Platform::PixelBuffer::Ref buffer = Pictures::buffer(*pool_);
  if (!buffer) return nullptr;
  const Platform::PixelPlane& plane = buffer->plane(0);
  const auto stride = static_cast<std::size_t>(video.stride);
  // A picture without alpha must take this path: its fourth byte is unused and would spoil the
  // colours if multiplied in.
  if (!video.alpha || opaque) {
    NDIPixels::copyOpaque(video.pixels, stride, plane.data, plane.bytesPerRow, video.width,
                          video.height);
  } else {
    NDIPixels::copyPremultiplied(video.pixels, stride, plane.data, plane.bytesPerRow, video.width,
                                 video.height);
  }
  return buffer;
}

}  // namespace InputKit
