#include "PictureProbes.h"

#include <algorithm>

namespace InputKitTesting {

PixelBox boxOf(const Platform::Image& image, const std::function<bool(Platform::Pixel)>& passes,
               int left, int right) {
  if (right < 0) right = image.width();
  PixelBox box{image.width(), image.height(), -1, -1};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x) {
      if (!passes(image.pixel(x, y))) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

std::vector<std::pair<int, int>> runsOfRows(const Platform::Image& image,
                                            const std::function<bool(Platform::Pixel)>& passes) {
  std::vector<std::pair<int, int>> runs;
  bool inRun = false;
  for (int y = 0; y < image.height(); ++y) {
    bool any = false;
    for (int x = 0; x < image.width() && !any; ++x) any = passes(image.pixel(x, y));
    if (any && !inRun) runs.emplace_back(y, y);
    if (any) runs.back().second = y;
    inRun = any;
  }
  return runs;
}

}  // namespace InputKitTesting
