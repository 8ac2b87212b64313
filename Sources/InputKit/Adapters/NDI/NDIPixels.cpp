#include "InputKit/Adapters/NDI/NDIPixels.h"

#include <bit>
#include <cstring>

namespace InputKit::NDIPixels {

namespace {

// Pixels are read and written as 32-bit words, blue in the lowest byte and alpha in the highest.
static_assert(std::endian::native == std::endian::little, "pixels are little-endian words");

inline std::uint32_t load(const std::uint8_t* pixel) {
  std::uint32_t word;
  std::memcpy(&word, pixel, sizeof word);
  return word;
}

inline void store(std::uint8_t* pixel, std::uint32_t word) {
  std::memcpy(pixel, &word, sizeof word);
}

// Blue and red (two 16-bit lanes) and green of a pixel times its alpha ÷ 255, each rounded to
// nearest exactly: t = c × a + 128, then (t + t ÷ 256) ÷ 256; no lane carries into the next.
inline std::uint32_t premultiplied(std::uint32_t pixel) {
  const std::uint32_t a = pixel >> 24;
  std::uint32_t rb = (pixel & 0x00FF00FFu) * a + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t g = ((pixel >> 8) & 0xFFu) * a + 0x80u;
  g = ((g + (g >> 8)) >> 8) & 0xFFu;
  return rb | (g << 8) | (a << 24);
}

}  // namespace

void copyOpaque(const std::uint8_t* from, std::size_t fromStride, std::uint8_t* to,
                std::size_t toStride, std::int64_t width, std::int64_t height) {
  for (std::int64_t y = 0; y < height; ++y) {
    const std::uint8_t* source = from + static_cast<std::size_t>(y) * fromStride;
    std::uint8_t* target = to + static_cast<std::size_t>(y) * toStride;
    for (std::int64_t x = 0; x < width; ++x)
      store(target + 4 * x, load(source + 4 * x) | 0xFF000000u);
  }
}

void copyPremultiplied(const std::uint8_t* from, std::size_t fromStride, std::uint8_t* to,
                       std::size_t toStride, std::int64_t width, std::int64_t height) {
  for (std::int64_t y = 0; y < height; ++y) {
    const std::uint8_t* source = from + static_cast<std::size_t>(y) * fromStride;
    std::uint8_t* target = to + static_cast<std::size_t>(y) * toStride;
    for (std::int64_t x = 0; x < width; ++x) {
      store(target + 4 * x, premultiplied(load(source + 4 * x)));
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
