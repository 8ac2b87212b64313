/*
 * Reads pixels straight from a picture's memory and turns them into facts a test can compare: a
 * box around the pixels that pass a test, and the runs of rows that hold one.
 */
#include "PictureProbes.h"

#include <algorithm>
#include <cstring>

namespace InputKitTesting {

// Only a view is taken: the image or buffer must outlive it.
Pixels::Pixels(const Platform::Image& image)
    : data(image.data()),
      width(image.width()),
      height(image.height()),
      bytesPerRow(image.bytesPerRow()) {}

Pixels::Pixels(const Platform::PixelBuffer& buffer)
    : data(buffer.plane(0).data),
      width(static_cast<int>(buffer.width())),
      height(static_cast<int>(buffer.height())),
      bytesPerRow(buffer.plane(0).bytesPerRow) {}

Platform::Pixel Pixels::at(int x, int y) const {
  // Rows are stepped by bytesPerRow, which may be more than width * 4. Coordinates are not
  // checked, so callers keep inside the picture.
  const std::uint8_t* pixel =
      data + static_cast<std::size_t>(y) * bytesPerRow + static_cast<std::size_t>(x) * 4;
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

PixelBox boxOf(const Pixels& pixels, const std::function<bool(Platform::Pixel)>& passes, int left,
               int right) {
  if (right < 0) right = pixels.width;
  // Starts inside out, so the first passing pixel sets all four edges; if none passes, right stays
  // below left and the box is empty.
  PixelBox box{pixels.width, pixels.height, -1, -1};
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = std::max(left, 0); x < std::min(right, pixels.width); ++x) {
      if (!passes(pixels.at(x, y))) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

std::vector<std::pair<int, int>> runsOfRows(const Pixels& pixels,
                                            const std::function<bool(Platform::Pixel)>& passes) {
  std::vector<std::pair<int, int>> runs;
  bool inRun = false;
  for (int y = 0; y < pixels.height; ++y) {
    bool any = false;
    for (int x = 0; x < pixels.width && !any; ++x) any = passes(pixels.at(x, y));
    // A new run is added before its end is set: back() on an empty list would be undefined.
    if (any && !inRun) runs.emplace_back(y, y);
    if (any) runs.back().second = y;
    inRun = any;
  }
  return runs;
}

}  // namespace InputKitTesting
