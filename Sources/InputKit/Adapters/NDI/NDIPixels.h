#pragma once

#include <cstddef>
#include <cstdint>

namespace InputKit::NDIPixels {

// The pixel work on a received picture: rows of 4-byte pixels (blue, green, red, alpha or an
// unused fourth byte) with their own strides. Plain loops the compiler turns into vector code.

// Copies the pixels unchanged except for the fourth byte, which becomes 255: for pictures
// without transparency and for inputs that are always opaque.
void copyOpaque(const std::uint8_t* from, std::size_t fromStride, std::uint8_t* to,
                std::size_t toStride, std::int64_t width, std::int64_t height);

// Copies the pixels with each colour byte multiplied by the pixel's alpha, rounded to nearest.
void copyPremultiplied(const std::uint8_t* from, std::size_t fromStride, std::uint8_t* to,
                       std::size_t toStride, std::int64_t width, std::int64_t height);

// Whether the picture is black: every pixel of every 8th row and column, from the first, has
// colour bytes of at most 16 and, when the picture has transparency, an alpha of at least 250
// (a see-through picture is not black). Reads the picture as received, before premultiplying.
bool isBlack(const std::uint8_t* pixels, std::size_t stride, std::int64_t width,
             std::int64_t height, bool alpha);

}  // namespace InputKit::NDIPixels
