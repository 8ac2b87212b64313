/*
 * Approximates a Gaussian blur with three box averages, at a cost per sample that does not grow
 * with the deviation. Each pass averages the rows from `a` into `b`, then the columns from `b`
 * back into `a`, so `a` holds the current result between passes. Floats carry the values, and
 * rounding to bytes happens once at the end.
 */
#include "Platform/Draw/ShadowBlur.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Platform {

namespace {

// Widths of three boxes whose repeated average comes closest to a Gaussian of this deviation.
std::array<int, 3> boxWidths(double deviation) {
  constexpr int passes = 3;
  const double ideal = std::sqrt(12 * deviation * deviation / passes + 1);
  // Widths are kept odd so that a box has a middle sample. A deviation of 2 gives an ideal of
  // 4.12, so lower is 3 and upper 5; lowerCount is 1.5, which rounds to 2, and the widths are 3, 3
  // and 5.
  int lower = static_cast<int>(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const double lowerCount =
      (12 * deviation * deviation - passes * lower * lower - 4 * passes * lower - 3 * passes) /
      (-4.0 * lower - 4);
  const long useLower = std::lround(lowerCount);
  std::array<int, 3> widths{};
  for (int pass = 0; pass < passes; ++pass) widths[pass] = pass < useLower ? lower : upper;
  return widths;
}

// One box average along a run of `count` samples `stride` apart.
void boxRun(const float* in, float* out, int count, std::size_t stride, int radius) {
  const float scale = 1.0F / static_cast<float>(2 * radius + 1);
  float sum = 0;
  // Loads the samples ahead of the first one; the loop adds the last of its window before writing.
  for (int i = 0; i < radius && i < count; ++i) sum += in[static_cast<std::size_t>(i) * stride];
  for (int i = 0; i < count; ++i) {
    const int entering = i + radius;
    const int leaving = i - radius - 1;
    if (entering < count) sum += in[static_cast<std::size_t>(entering) * stride];
    if (leaving >= 0) sum -= in[static_cast<std::size_t>(leaving) * stride];
    out[static_cast<std::size_t>(i) * stride] = sum * scale;
  }
}

}  // namespace

void blurCoverage(std::vector<std::uint8_t>& plane, int width, int height, double deviation) {
  // Written as a negation so that a deviation that is not a number also leaves the plane alone.
  // The plane must hold at least width × height samples.
  if (!(deviation > 0) || width <= 0 || height <= 0) return;
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<float> a(plane.begin(), plane.begin() + static_cast<std::ptrdiff_t>(size));
  std::vector<float> b(size);
  for (int boxWidth : boxWidths(deviation)) {
    const int radius = (boxWidth - 1) / 2;
    // A box of width 1 changes nothing, and skipping both directions leaves `a` current.
    if (radius <= 0) continue;
    for (int row = 0; row < height; ++row) {
      const std::size_t start = static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
      boxRun(a.data() + start, b.data() + start, width, 1, radius);
    }
    for (int column = 0; column < width; ++column) {
      boxRun(b.data() + column, a.data() + column, height, static_cast<std::size_t>(width), radius);
    }
  }
  for (std::size_t i = 0; i < size; ++i) {
    plane[i] = static_cast<std::uint8_t>(std::clamp(std::lround(a[i]), 0L, 255L));
  }
}

}  // namespace Platform
