#include "InputKit/Adapters/NDI/NDIPixels.h"

namespace InputKit::NDIPixels {

namespace {

// c × a ÷ 255 rounded to nearest, exactly, for bytes c and a.
inline std::uint32_t scaled(std::uint32_t c, std::uint32_t a) {
  const std::uint32_t t = c * a + 128;
  return (t + (t >> 8)) >> 8;
}

}  // namespace

void copyOpaque(const std::uint8_t* from, std::size_t fromStride, std::uint8_t* to,
                std::size_t toStride, std::int64_t width, std::int64_t height) {
  for (std::int64_t y = 0; y < height; ++y) {
    const std::uint8_t* source = from + static_cast<std::size_t>(y) * fromStride;
    std::uint8_t* target = to + static_cast<std::size_t>(y) * toStride;
    for (std::int64_t x = 0; x < 4 * width; x += 4) {
      target[x] = source[x];
      target[x + 1] = source[x + 1];
      target[x + 2] = source[x + 2];
      target[x + 3] = 255;
    }
  }
}

void copyPremultiplied(const std::uint8_t* from, std::size_t fromStride, std::uint8_t* to,
                       std::size_t toStride, std::int64_t width, std::int64_t height) {
  for (std::int64_t y = 0; y < height; ++y) {
    const std::uint8_t* source = from + static_cast<std::size_t>(y) * fromStride;
    std::uint8_t* target = to + static_cast<std::size_t>(y) * toStride;
    for (std::int64_t x = 0; x < 4 * width; x += 4) {
      const std::uint32_t a = source[x + 3];
      target[x] = static_cast<std::uint8_t>(scaled(source[x], a));
      target[x + 1] = static_cast<std::uint8_t>(scaled(source[x + 1], a));
      target[x + 2] = static_cast<std::uint8_t>(scaled(source[x + 2], a));
      target[x + 3] = static_cast<std::uint8_t>(a);
    }
  }
}

bool isBlack(const std::uint8_t* pixels, std::size_t stride, std::int64_t width,
             std::int64_t height, bool alpha) {
  constexpr std::uint8_t darkest = 16;
  constexpr std::uint8_t opaque = 250;
  for (std::int64_t y = 0; y < height; y += 8) {
    const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * stride;
    for (std::int64_t x = 0; x < width; x += 8) {
      const std::uint8_t* pixel = row + 4 * x;
      if (pixel[0] > darkest || pixel[1] > darkest || pixel[2] > darkest) return false;
      if (alpha && pixel[3] < opaque) return false;
    }
  }
  return true;
}

}  // namespace InputKit::NDIPixels
