/*
 * Adds a fixed, repeating grain pattern to a finished picture. The pattern is built on first use
 * and then only read, so draws on several threads can share it. Video pictures pass whole pattern
 * rows to a kernel, while 'BGRA' pictures look up one step per pixel.
 */
#include "RenderKit/Drawing/FilmGrain.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "RenderKit/Drawing/RowKernels.h"

namespace RenderKit::FilmGrain {

namespace {

using Steps = std::array<std::uint8_t, static_cast<std::size_t>(size) * size>;

const Steps& steps() {
  // Initialisation of a function's static runs once, even when several threads arrive together.
  static const Steps pattern = [] {
    Steps made{};
    constexpr std::array<int, 4> levels{0, 128, 128, 255};
    std::uint64_t state = 1;
    for (auto& step : made) {
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      const int level = levels[static_cast<std::size_t>(state >> 62)];
      // floor(2 × level / 255 + 0.25) − 1: −1, 0 and +1 for the three levels.
      step = static_cast<std::uint8_t>(static_cast<int>(std::floor(2.0 * level / 255 + 0.25)) - 1);
    }
    return made;
  }();
  return pattern;
}

void applyToLuma(const Platform::PixelPlane& luma) {
  const Steps& pattern = steps();
  const RowKernels& kernels = rowKernels();
  for (std::int64_t row = 0; row < luma.rows; ++row) {
    std::uint8_t* out = luma.data + static_cast<std::size_t>(row) * luma.bytesPerRow;
    const std::uint8_t* line = pattern.data() + static_cast<std::size_t>(row % size) * size;
    for (std::int64_t start = 0; start < luma.width; start += size) {
      // The last piece may be narrower than the pattern: a row of 1920 ends with 128 pixels
      // starting at 1792.
      kernels.grainLuma(out + start, line, std::min<std::int64_t>(size, luma.width - start));
    }
  }
}

void applyToBgra(const Platform::PixelPlane& plane) {
  for (std::int64_t row = 0; row < plane.rows; ++row) {
    std::uint8_t* out = plane.data + static_cast<std::size_t>(row) * plane.bytesPerRow;
    for (std::int64_t x = 0; x < plane.width; ++x) {
      const int grain = step(x, row);
      if (grain == 0) continue;
      std::uint8_t* pixel = out + 4 * x;
      const float most = std::max({pixel[0], pixel[1], pixel[2]}) / 255.0f;
      const float least = std::min({pixel[0], pixel[1], pixel[2]}) / 255.0f;
      // The distance from the nearest limit, black or white, over the three channels. Grey 128 has
      // ample room and changes by 255/219, about 1.16, giving 129 or 127; a pixel with any channel
      // at 0 or 255 has no room and stays as it is. All channels move by the same amount, and
      // alpha is left alone.
      const float room = std::min(least, 1 - most);
      const float change =
          static_cast<float>(grain) * std::clamp(219 * room, 0.0f, 1.0f) * (255.0f / 219);
      for (int channel = 0; channel < 3; ++channel) {
        pixel[channel] =
            static_cast<std::uint8_t>(std::clamp(pixel[channel] + change + 0.5f, 0.0f, 255.0f));
      }
    }
  }
}

}  // namespace

int step(std::int64_t x, std::int64_t y) {
  // A step of −1 is stored as the byte 255, and the signed cast turns it back. Coordinates must
  // not be negative, since the remainder would be negative too.
  return static_cast<std::int8_t>(steps()[static_cast<std::size_t>((y % size) * size + x % size)]);
}

void apply(Platform::PixelBuffer& picture) {
  if (picture.format() == Platform::PixelFormat::yuv420VideoRange) {
    applyToLuma(picture.plane(0));
  } else {
    applyToBgra(picture.plane(0));
  }
}

}  // namespace RenderKit::FilmGrain
