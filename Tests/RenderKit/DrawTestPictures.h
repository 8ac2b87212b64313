#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "Platform/Media/PixelBuffer.h"
#include "RenderKit/Drawing/Bt709.h"

namespace RenderKitTesting {

struct Rgba {
  double red;
  double green;
  double blue;
  double alpha = 1;
};

// Colours by position (x, y in pixels, at pixel or block centres).
using Painting = std::function<Rgba(double x, double y)>;

// A '420v' picture of an opaque painting: each pixel's luma from the colour at its centre, each
// chroma sample from the colour at its block's centre.
Platform::PixelBuffer::Ref videoPicture(std::int64_t width, std::int64_t height,
                                        const Painting& painting);
// A premultiplied 'BGRA' picture of a painting.
Platform::PixelBuffer::Ref bgraPicture(std::int64_t width, std::int64_t height,
                                       const Painting& painting);
// A picture of the format whose every byte is `value`, as a destination that must be fully
// overwritten.
Platform::PixelBuffer::Ref filledPicture(std::int64_t width, std::int64_t height,
                                         Platform::PixelFormat format, std::uint8_t value);

std::uint8_t lumaAt(const Platform::PixelBuffer& picture, std::int64_t x, std::int64_t y);
// Cb and Cr of the 2 × 2 block with chroma sample (x, y).
std::pair<std::uint8_t, std::uint8_t> chromaAt(const Platform::PixelBuffer& picture, std::int64_t x,
                                               std::int64_t y);
// Blue, green, red, alpha.
std::array<std::uint8_t, 4> bgraAt(const Platform::PixelBuffer& picture, std::int64_t x,
                                   std::int64_t y);

// The largest difference of any sample of two pictures of one size and format, and where.
struct Difference {
  int largest = 0;
  std::string where;
};
Difference differenceOf(const Platform::PixelBuffer& a, const Platform::PixelBuffer& b);

}  // namespace RenderKitTesting
