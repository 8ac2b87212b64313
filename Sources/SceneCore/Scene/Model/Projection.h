#pragma once

#include <functional>

#include "SceneCore/Scene/Pointer/CanvasPoint.h"
#include "SceneCore/Scene/Pointer/ViewMapping.h"
#include "SceneCore/Scene/Pointer/ViewPoint.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/PixelRect.h"
#include "StreamBase/PixelSize.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// The whole canvas fitted into the editor's view, centred, with equal bars on the two sides
// or above and below; neither flipped nor rotated. A view of zero width or height lies outside
// its domain: the scale is then 0 and the conversions to canvas pixels are not finite.
class Projection {
 public:
  Projection(const ViewMapping& view, const StreamBase::CanvasSize& canvas);

  const StreamBase::CanvasSize& canvas() const { return canvas_; }
  // View points per canvas pixel.
  double scale() const { return scale_; }
  // View points from the view's left and top edges to the canvas's.
  double offsetX() const { return offsetX_; }
  double offsetY() const { return offsetY_; }

  CanvasPoint canvasPoint(const ViewPoint& point) const;
  // A rectangle in canvas pixels as a rectangle in view points.
  StreamBase::PixelRect viewRect(const StreamBase::PixelRect& canvasRect) const;
  // A distance in view points as the same distance in canvas pixels.
  double pixels(double viewDistance) const;

  // How near, in canvas pixels, an edge must come to a guide to snap to it.
  double snapThreshold() const;
  // The smallest box, in canvas pixels: the floor, or what shows as the smallest box on
  // screen when that is larger.
  StreamBase::PixelSize smallestBox() const;

  bool operator==(const Projection&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("canvas", &Projection::canvas_), field("scale", &Projection::scale_),
        field("offsetX", &Projection::offsetX_), field("offsetY", &Projection::offsetY_));
  }

 private:
  StreamBase::CanvasSize canvas_;
  double scale_;
  double offsetX_;
  double offsetY_;
};

}  // namespace SceneCore
