/*
 * Works out which destination pixels a quad covers and how their centres map back to the source.
 * `of` solves each axis separately and gives nothing if either is empty; `Axis::source` then maps
 * a centre, and `tapAt` splits that position into a pixel index and a blend weight.
 */
#include "RenderKit/Drawing/QuadGeometry.h"

#include <algorithm>
#include <cmath>

namespace RenderKit {

namespace {

// The axis of a quad: kept part [keptStart, keptStart + keptSize) of a source `extent` long is
// scaled onto [rectStart, rectStart + rectSize) of the canvas, which `scale` takes to
// destination pixels; the destination shows [visibleStart, visibleEnd) of it.
std::optional<QuadGeometry::Axis> axis(double keptStart, double keptSize, double rectStart,
                                       double rectSize, double clipStart, double clipSize,
                                       double scale, std::int64_t extent, std::int64_t size) {
  // Written as negations so that a size that is not a number is turned away too.
  if (!(keptSize > 0) || !(rectSize > 0)) return std::nullopt;
  const double start = std::max({rectStart * scale, clipStart * scale, 0.0});
  const double end = std::min(
      {(rectStart + rectSize) * scale, (clipStart + clipSize) * scale, static_cast<double>(size)});
  if (!(start < end)) return std::nullopt;
  // Pixels whose centre x + 0.5 lies in [start, end).
  const auto first = static_cast<std::int64_t>(std::ceil(start - 0.5));
  // With start 1.2 and end 4.5, pixels 1 … 3 are drawn. A centre exactly on `end` is left out, so
  // quads that meet there don't both draw it.
  const auto last = static_cast<std::int64_t>(std::ceil(end - 0.5));
  if (first >= last) return std::nullopt;
  const double ratio = keptSize / rectSize;
  // Undoes the canvas scale, then the placement: 1920 kept pixels from 0 on a rect 960 wide at
  // 100, with scale 0.5, give u = 4 × at − 200, so position 50 samples 0.
  QuadGeometry::Axis result{ratio / scale,
                            keptStart - rectStart * ratio,
                            keptStart + 0.5,
                            keptStart + keptSize - 0.5,
                            extent,
                            first,
                            last};
  // A kept part under one pixel wide would cross the limits, which std::clamp doesn't allow; both
  // become its middle.
  if (result.least > result.most) result.least = result.most = keptStart + keptSize / 2;
  if (!std::isfinite(result.scale) || !std::isfinite(result.offset) ||
      !std::isfinite(result.least) || !std::isfinite(result.most)) {
    return std::nullopt;
  }
  return result;
}

}  // namespace

double QuadGeometry::Axis::source(double at) const {
  return std::clamp(scale * at + offset, least, most);
}

std::optional<QuadGeometry> QuadGeometry::of(const Quad& quad, std::int64_t width,
                                             std::int64_t height, double scaleX, double scaleY) {
  if (!quad.pixels || !(quad.opacity > 0)) return std::nullopt;
  const auto across = axis(quad.kept.x, quad.kept.width, quad.rect.x, quad.rect.width, quad.clip.x,
                           quad.clip.width, scaleX, quad.pixels->width(), width);
  if (!across) return std::nullopt;
  const auto down = axis(quad.kept.y, quad.kept.height, quad.rect.y, quad.rect.height, quad.clip.y,
                         quad.clip.height, scaleY, quad.pixels->height(), height);
  if (!down) return std::nullopt;
  return QuadGeometry{*across, *down};
}

// Subtracting 0.5 puts pixel centres on whole numbers: u = 2.75 gives index 2 and weight 0.25. The
// last pixel gets weight 0, so its padded neighbour adds nothing.
QuadGeometry::Tap tapAt(double u, std::int64_t extent) {
  const double t = u - 0.5;
  if (!(t > 0)) return {0, 0};
  const double whole = std::floor(t);
  if (whole >= static_cast<double>(extent - 1)) return {static_cast<std::int32_t>(extent - 1), 0};
  return {static_cast<std::int32_t>(whole), static_cast<float>(t - whole)};
}

}  // namespace RenderKit
