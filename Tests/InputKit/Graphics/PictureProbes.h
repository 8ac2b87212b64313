#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "Platform/Draw/Image.h"
#include "Platform/Media/PixelBuffer.h"

namespace InputKitTesting {

// The premultiplied 'BGRA' pixels of a finished picture or of a buffer, to look at.
struct Pixels {
  const std::uint8_t* data;
  int width;
  int height;
  std::size_t bytesPerRow;

  Pixels(const Platform::Image& image);
  Pixels(const Platform::PixelBuffer& buffer);

  Platform::Pixel at(int x, int y) const;
};

// The smallest box (inclusive pixel rows and columns) of the pixels that pass the test within
// the picture's columns [left, right); empty when none passes.
struct PixelBox {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;

  bool empty() const { return right < left; }
  double middleX() const { return (left + right + 1) / 2.0; }
  double middleY() const { return (top + bottom + 1) / 2.0; }
};
PixelBox boxOf(const Pixels& pixels, const std::function<bool(Platform::Pixel)>& passes,
               int left = 0, int right = -1);

// Light ink on the dark plate: the lines' letters (not the red edge strip).
inline bool isLetter(Platform::Pixel pixel) { return pixel.green > 100; }
// Covered at all, by anything.
inline bool isCovered(Platform::Pixel pixel) { return pixel.alpha > 0; }

// The runs of neighbouring rows that hold a pixel that passes, as (first, last) rows: the lines
// of text.
std::vector<std::pair<int, int>> runsOfRows(const Pixels& pixels,
                                            const std::function<bool(Platform::Pixel)>& passes);

}  // namespace InputKitTesting
