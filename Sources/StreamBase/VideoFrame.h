#pragma once

#include <cstdint>

#include "Platform/Media/PixelBuffer.h"
#include "Platform/Time/MediaTime.h"

namespace StreamBase {

// One picture with its host time. The picture is shared by reference, never copied.
struct VideoFrame {
  Platform::PixelBuffer::Ref pixels;
  Platform::MediaTime time;

  // Pictures without transparency, the program picture among them.
  static constexpr Platform::PixelFormat pictureFormat = Platform::PixelFormat::yuv420VideoRange;
  // Pictures that carry transparency.
  static constexpr Platform::PixelFormat alphaFormat = Platform::PixelFormat::bgra;

  std::int64_t width() const { return pixels->width(); }
  std::int64_t height() const { return pixels->height(); }
};

}  // namespace StreamBase
