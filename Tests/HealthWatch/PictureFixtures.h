#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Media/PixelBuffer.h"

// Pictures whose every byte is known, and the points at which the detectors look, worked out
// here from the cell-centre rule on its own.
namespace PictureFixtures {

constexpr std::uint8_t padding = 0xEE;

inline std::uint8_t lumaAt(std::int64_t x, std::int64_t y) {
  return static_cast<std::uint8_t>((x * 7 + y * 13 + 3) & 0xFF);
}

// A luma plane of `width` samples a row, padded to `bytesPerRow`.
inline std::vector<std::uint8_t> patternRows(std::int64_t width, std::int64_t height,
                                             std::int64_t bytesPerRow) {
  std::vector<std::uint8_t> bytes;
  for (std::int64_t y = 0; y < height; ++y) {
    for (std::int64_t x = 0; x < bytesPerRow; ++x)
      bytes.push_back(x < width ? lumaAt(x, y) : padding);
  }
  return bytes;
}

// Luma (x × 7 + y × 13 + 3) and mid chroma for a bi-planar picture; for BGRA the blue
// x × 5 + y, the green x + y × 3, the red x × y and an opaque alpha. Row padding is `padding`.
inline void fillPattern(Platform::PixelBuffer& buffer) {
  const Platform::PixelPlane& plane = buffer.plane(0);
  const bool pixels = buffer.planeCount() == 1;
  for (std::int64_t y = 0; y < plane.rows; ++y) {
    std::uint8_t* row = plane.data + static_cast<std::size_t>(y) * plane.bytesPerRow;
    for (std::size_t at = 0; at < plane.bytesPerRow; ++at) row[at] = padding;
    for (std::int64_t x = 0; x < plane.width; ++x) {
      if (pixels) {
        row[4 * x] = static_cast<std::uint8_t>(x * 5 + y);
        row[4 * x + 1] = static_cast<std::uint8_t>(x + y * 3);
        row[4 * x + 2] = static_cast<std::uint8_t>(x * y);
        row[4 * x + 3] = 0xFF;
      } else {
        row[x] = lumaAt(x, y);
      }
    }
  }
  if (!pixels) {
    const Platform::PixelPlane& chroma = buffer.plane(1);
    for (std::size_t at = 0; at < chroma.bytesPerRow * static_cast<std::size_t>(chroma.rows);
         ++at) {
      chroma.data[at] = 0x80;
    }
  }
}

// Plane 0 of a buffer, every byte set to `value`.
inline void fill(Platform::PixelBuffer& buffer, std::uint8_t value) {
  const Platform::PixelPlane& plane = buffer.plane(0);
  for (std::size_t at = 0; at < plane.bytesPerRow * static_cast<std::size_t>(plane.rows); ++at) {
    plane.data[at] = value;
  }
}

struct Point {
  std::int64_t x;
  std::int64_t y;
  std::size_t offset;  // of the sample's first byte in plane 0
};

// The point of grid row `i` (of 72) and column `j` (of 128).
inline Point samplePoint(const Platform::PixelBuffer& buffer, std::int64_t i, std::int64_t j) {
  const Platform::PixelPlane& plane = buffer.plane(0);
  const std::int64_t bytesPerSample = buffer.planeCount() == 1 ? 4 : 1;
  const std::int64_t y = (i * plane.rows + plane.rows / 2) / 72;
  const std::int64_t x = (j * plane.width + plane.width / 2) / 128;
  return {x, y,
          static_cast<std::size_t>(y) * plane.bytesPerRow +
              static_cast<std::size_t>(x * bytesPerSample)};
}

// Changes every byte of plane 0 that no sample covers.
inline void scribbleBetweenSamples(Platform::PixelBuffer& buffer) {
  const std::int64_t bytesPerSample = buffer.planeCount() == 1 ? 4 : 1;
  const Platform::PixelPlane& plane = buffer.plane(0);
  std::vector<bool> sampled(plane.bytesPerRow * static_cast<std::size_t>(plane.rows));
  for (std::int64_t i = 0; i < 72; ++i) {
    for (std::int64_t j = 0; j < 128; ++j) {
      const std::size_t offset = samplePoint(buffer, i, j).offset;
      for (std::int64_t k = 0; k < bytesPerSample; ++k)
        sampled[offset + static_cast<std::size_t>(k)] = true;
    }
  }
  for (std::size_t at = 0; at < sampled.size(); ++at) {
    if (!sampled[at]) plane.data[at] ^= 0x5A;
  }
}

}  // namespace PictureFixtures
