/*
 * Converts boxes between canvas fractions and whole pixels, and tests whether a box is usable.
 * Both conversions round edges and take the size as their difference, so neighbouring boxes keep a
 * common edge.
 */
#include "SceneCore/Scene/Model/Box.h"

#include <cmath>

#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

namespace {

// Slack for floating-point error, so that a sum a hair above 1 still counts as on the canvas.
constexpr double tolerance = 1e-9;

}  // namespace

const Box Box::full{0, 0, 1, 1};

Box::Box(const StreamBase::PixelRect& r, const StreamBase::CanvasSize& canvas) {
  const auto canvasWidth = static_cast<double>(canvas.width);
  const auto canvasHeight = static_cast<double>(canvas.height);
  const double left = std::round(r.x);
  // With x 10.4 and width 20.3 the edges round to 10 and 31, so the width is 21; rounding the
  // width alone would give 20.
  const double right = std::round(r.x + r.width);
  const double top = std::round(r.y);
  const double bottom = std::round(r.y + r.height);
  width = (right - left) / canvasWidth;
  // The size is settled before the position, because the pull-back below needs the final width. On
  // a 1920-pixel canvas a rectangle at 1915, 5 wide, grows to 16 pixels and then moves to 1904.
  if (width <= floorWidth) width = floorWidth;
  height = (bottom - top) / canvasHeight;
  if (height <= floorHeight) height = floorHeight;
  x = left / canvasWidth;
  y = top / canvasHeight;
  // A box wider than the canvas gets a negative x here: width 1.5 gives -0.5.
  if (x + width > 1 + tolerance) x = 1 - width;
  if (y + height > 1 + tolerance) y = 1 - height;
}

StreamBase::PixelRect Box::pixels(const StreamBase::CanvasSize& canvas) const {
  const auto canvasWidth = static_cast<double>(canvas.width);
  const auto canvasHeight = static_cast<double>(canvas.height);
  const double left = std::round(x * canvasWidth);
  const double top = std::round(y * canvasHeight);
  return {left, top, std::round((x + width) * canvasWidth) - left,
          std::round((y + height) * canvasHeight) - top};
}

bool Box::isInsideAndAboveTheFloor() const {
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(width) && std::isfinite(height) &&
         x >= -tolerance && y >= -tolerance && x + width <= 1 + tolerance &&
         y + height <= 1 + tolerance && width >= floorWidth - tolerance &&
         height >= floorHeight - tolerance;
}

}  // namespace SceneCore
