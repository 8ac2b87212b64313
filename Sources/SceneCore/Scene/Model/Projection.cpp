/*
 * Fits the canvas into the view at one scale and converts between view points and canvas pixels.
 * The constructor works out scale and offsets once, and the conversions only read them.
 */
#include "SceneCore/Scene/Model/Projection.h"

#include <algorithm>

#include "SceneCore/Scene/Model/CanvasMeasures.h"
#include "SceneCore/Scene/Model/Reach.h"

namespace SceneCore {

namespace {

double fittingScale(const ViewMapping& view, const StreamBase::CanvasSize& canvas) {
  const double across = view.width / static_cast<double>(canvas.width);
  const double down = view.height / static_cast<double>(canvas.height);
  // The smaller ratio fits both axes: a 960 x 600 view of a 1920 x 1080 canvas gives 0.5 and about
  // 0.556, so 0.5, with bars of 30 above and below.
  return down < across ? down : across;
}

}  // namespace

// Members are initialised in the order the class declares them, so scale_ must stay declared
// before the offsets that use it.
Projection::Projection(const ViewMapping& view, const StreamBase::CanvasSize& canvas)
    : canvas_(canvas),
      scale_(fittingScale(view, canvas)),
      offsetX_((view.width - scale_ * static_cast<double>(canvas.width)) * 0.5),
      offsetY_((view.height - scale_ * static_cast<double>(canvas.height)) * 0.5) {}

CanvasPoint Projection::canvasPoint(const ViewPoint& point) const {
  return {(point.x - offsetX_) / scale_, (point.y - offsetY_) / scale_};
}

StreamBase::PixelRect Projection::viewRect(const StreamBase::PixelRect& r) const {
  return {offsetX_ + r.x * scale_, offsetY_ + r.y * scale_, r.width * scale_, r.height * scale_};
}

double Projection::pixels(double viewDistance) const { return viewDistance / scale_; }

double Projection::snapThreshold() const { return Reach::snap / scale_; }

StreamBase::PixelSize Projection::smallestBox() const {
  const StreamBase::PixelSize floor = canvasFloor(canvas_);
  const double onScreen = Reach::smallestBox / scale_;
  return {std::max(floor.width, onScreen), std::max(floor.height, onScreen)};
}

}  // namespace SceneCore
