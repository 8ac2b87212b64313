#include "SceneCore/Scene/Pointer/CropDragging.h"

#include <algorithm>
#include <cmath>

#include "SceneCore/Scene/Model/CanvasMeasures.h"
#include "StreamBase/Placement.h"

namespace SceneCore {

namespace {

// What one inset derived from the drawn picture may be: at most the largest cut of a side,
// but never less than the layer's own crop on that side.
double derivedInset(double candidate, double own) {
  return std::max(std::min(candidate, StreamBase::Crop::most), own);
}

// A moved inset: the proposal held between its lowest and highest values; the highest wins
// when the two cross.
double clamped(double proposed, double lowest, double highest) {
  return std::min(std::max(proposed, lowest), highest);
}

// The highest value of an inset that is being cut further: the seen part keeps `room` pixels
// beyond the smallest size, the side stays at most the largest cut and the pair at most 90 %.
// An inset already beyond those limits is never pushed back.
double highestInset(double inset, double room, double scale, double opposite) {
  const double limit = std::min({inset + room / scale, 0.9 - opposite, StreamBase::Crop::most});
  return std::max(inset, limit);
}

}  // namespace

std::optional<CropDrag> cropDragOf(const Layer& layer, const StreamBase::PixelSize& source,
                                   const StreamBase::CanvasSize& canvas) {
  const StreamBase::PixelRect box = layer.box.pixels(canvas);
  const StreamBase::Crop crop = layer.crop.value_or(StreamBase::Crop(0, 0, 0, 0));
  const auto drawn = StreamBase::Placement::drawnRect(box, source, layer.crop, layer.fit);
  if (!drawn || !(drawn->width > 0) || !(drawn->height > 0)) return std::nullopt;

  const double left = std::max(box.x, drawn->x);
  const double top = std::max(box.y, drawn->y);
  const double right = std::min(box.x + box.width, drawn->x + drawn->width);
  const double bottom = std::min(box.y + box.height, drawn->y + drawn->height);
  if (!(left < right) || !(top < bottom)) return std::nullopt;
  const StreamBase::PixelRect visible{left, top, right - left, bottom - top};

  // The part of the source that the layer's own crop keeps, spread over the drawn picture.
  const double shownX = (1 - crop.left) - crop.right;
  const double shownY = (1 - crop.top) - crop.bottom;
  double insetLeft = derivedInset(crop.left + shownX * (left - drawn->x) / drawn->width, crop.left);
  double insetRight = derivedInset(
      crop.right + shownX * (drawn->x + drawn->width - right) / drawn->width, crop.right);
  double insetTop = derivedInset(crop.top + shownY * (top - drawn->y) / drawn->height, crop.top);
  double insetBottom = derivedInset(
      crop.bottom + shownY * (drawn->y + drawn->height - bottom) / drawn->height, crop.bottom);
  // A pair that would cut away more than 90 % falls back to the layer's own crop on that axis.
  if (insetLeft + insetRight > 0.9) {
    insetLeft = crop.left;
    insetRight = crop.right;
  }
  if (insetTop + insetBottom > 0.9) {
    insetTop = crop.top;
    insetBottom = crop.bottom;
  }
  const StreamBase::Crop insets(insetLeft, insetTop, insetRight, insetBottom);
  return CropDrag{visible,
                  insets,
                  {visible.width / ((1 - insets.left) - insets.right),
                   visible.height / ((1 - insets.top) - insets.bottom)}};
}

CroppedPlace dragged(const CropDrag& drag, Handle handle, const Delta& delta,
                     const StreamBase::CanvasSize& canvas) {
  const auto canvasWidth = static_cast<double>(canvas.width);
  const auto canvasHeight = static_cast<double>(canvas.height);
  // The smallest seen part is the smallest box a layer may have.
  const StreamBase::PixelSize smallest = canvasFloor(canvas);
  const double roomX = drag.visible.width - smallest.width;
  const double roomY = drag.visible.height - smallest.height;
  const StreamBase::PixelRect& seen = drag.visible;
  const StreamBase::Crop& from = drag.insets;
  const double sx = drag.scale.x;
  const double sy = drag.scale.y;

  double left = from.left;
  double right = from.right;
  double top = from.top;
  double bottom = from.bottom;
  // The lowest values stop an uncropped edge where the whole source shows on that side, or
  // earlier where the picture would pass the canvas edge.
  if (widthSign(handle) < 0) {
    left = clamped(from.left + delta.dx / sx, std::max(0.0, from.left - seen.x / sx),
                   highestInset(from.left, roomX, sx, from.right));
  } else if (widthSign(handle) > 0) {
    right = clamped(from.right - delta.dx / sx,
                    std::max(0.0, from.right - (canvasWidth - seen.x - seen.width) / sx),
                    highestInset(from.right, roomX, sx, from.left));
  }
  if (heightSign(handle) < 0) {
    top = clamped(from.top + delta.dy / sy, std::max(0.0, from.top - seen.y / sy),
                  highestInset(from.top, roomY, sy, from.bottom));
  } else if (heightSign(handle) > 0) {
    bottom = clamped(from.bottom - delta.dy / sy,
                     std::max(0.0, from.bottom - (canvasHeight - seen.y - seen.height) / sy),
                     highestInset(from.bottom, roomY, sy, from.top));
  }

  // Each edge moves by the change of its inset at the drawing scale of the press.
  const double x0 = std::round(seen.x + (left - from.left) * sx);
  const double y0 = std::round(seen.y + (top - from.top) * sy);
  const double x1 = std::round(seen.x + seen.width - (right - from.right) * sx);
  const double y1 = std::round(seen.y + seen.height - (bottom - from.bottom) * sy);
  return {{x0, y0, x1 - x0, y1 - y0}, StreamBase::Crop(left, top, right, bottom)};
}

}  // namespace SceneCore
