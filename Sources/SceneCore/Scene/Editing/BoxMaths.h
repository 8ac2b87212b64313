#pragma once

#include <vector>

#include "SceneCore/Scene/Editing/Guide.h"
#include "SceneCore/Scene/Editing/SnapLine.h"
#include "SceneCore/Scene/Model/Projection.h"
#include "SceneCore/Scene/Pointer/Delta.h"
#include "SceneCore/Scene/Pointer/Handle.h"
#include "SceneCore/Scene/Pointer/Modifiers.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/PixelRect.h"

namespace SceneCore {

// The geometry of dragging a box, or one of its handles, on a canvas shown in a view. Each
// operation takes the box as it was at the press and the whole movement since then, so a
// result never depends on earlier drag steps.
class BoxMaths {
 public:
  // The projection is that of the same canvas; it sets the snapping distance and the
  // smallest box, both fixed in view points.
  BoxMaths(const StreamBase::CanvasSize& canvas, const Projection& projection);

  struct Result {
    StreamBase::PixelRect box;
    // The snapping lines the finished box lies on, to show while dragging.
    std::vector<Guide> guides;
  };

  // The box moved, its edges or centre snapped to the nearest lines within reach when
  // `snapping`, and kept on the canvas. Whole-pixel position; size unchanged.
  Result moved(const StreamBase::PixelRect& box, const Delta& delta, bool snapping) const;

  // The box with that handle dragged: shift keeps the aspect, option works about the centre
  // with the change doubled, and snapping is off with option or command, and always with
  // shift. The box keeps the smallest size and stays on the canvas; its four edges are whole.
  Result resized(const StreamBase::PixelRect& box, Handle handle, const Delta& delta,
                 Modifiers modifiers) const;

 private:
  Result freeResize(const StreamBase::PixelRect& box, Handle handle, double width, double height,
                    Modifiers modifiers) const;
  Result aspectResize(const StreamBase::PixelRect& box, Handle handle, double width, double height,
                      Modifiers modifiers) const;
  // The box at (x, y) with the size (width, height) pushed onto the canvas, its edges rounded.
  StreamBase::PixelRect finished(double x, double y, double width, double height) const;

  double width_;
  double height_;
  double tolerance_;
  StreamBase::PixelSize smallest_;
  std::vector<SnapLine> across_;
  std::vector<SnapLine> down_;
};

}  // namespace SceneCore
