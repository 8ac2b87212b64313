#pragma once

#include <cstdint>
#include <functional>

#include "Platform/Media/PixelBuffer.h"

namespace TestSupport {

// A '420v' picture whose column x has the luma `luma(x)` on every row, and the colour
// differences `cb` and `cr` everywhere (128, 128: grey).
inline Platform::PixelBuffer::Ref videoPicture(
    std::int64_t width, std::int64_t height, const std::function<std::uint8_t(std::int64_t)>& luma,
    std::uint8_t cb = 128, std::uint8_t cr = 128) {
  auto picture =
      Platform::PixelBuffer::make(width, height, Platform::PixelFormat::yuv420VideoRange);
  const Platform::PixelPlane& lumaPlane = picture->plane(0);
  for (std::int64_t y = 0; y < lumaPlane.rows; ++y) {
    std::uint8_t* line = lumaPlane.data + y * static_cast<std::int64_t>(lumaPlane.bytesPerRow);
    for (std::int64_t x = 0; x < lumaPlane.width; ++x) line[x] = luma(x);
  }
  const Platform::PixelPlane& chroma = picture->plane(1);
  for (std::int64_t y = 0; y < chroma.rows; ++y) {
    std::uint8_t* line = chroma.data + y * static_cast<std::int64_t>(chroma.bytesPerRow);
    for (std::int64_t pair = 0; pair < chroma.width; ++pair) {
      line[2 * pair] = cb;
      line[2 * pair + 1] = cr;
    }
  }
  return picture;
}

}  // namespace TestSupport
