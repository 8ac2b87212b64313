#pragma once

#include <functional>

#include "StreamBase/CanvasSize.h"
#include "StreamBase/PixelRect.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// Where a layer sits, as fractions of the canvas: the left edge and the width of the canvas
// width, the top edge and the height of the canvas height. A show keeps its layout when the
// canvas size changes; a box becomes pixels only where a layer is drawn or edited. Making a
// box tests nothing: one read from a file may lie anywhere (see isInsideAndAboveTheFloor).
struct Box {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  Box() = default;
  Box(double x_, double y_, double width_, double height_)
      : x(x_), y(y_), width(width_), height(height_) {}
  // The box of a pixel rectangle. The edges are rounded to whole pixels, the size is raised to
  // the floor, and a box that runs past the right or bottom edge is pulled back inside; a
  // rectangle that begins left of or above the canvas keeps its negative x or y.
  Box(const StreamBase::PixelRect& pixels, const StreamBase::CanvasSize& canvas);

  static const Box full;
  // The smallest width and height a box may have: 16 pixels each on a 1920 x 1080 canvas.
  static constexpr double floorWidth = 1.0 / 120;
  static constexpr double floorHeight = 1.0 / 67.5;

  // The box in pixels. The edges are rounded, not the size, so a box that starts where another
  // ends starts on the pixel where the other ends.
  StreamBase::PixelRect pixels(const StreamBase::CanvasSize& canvas) const;

  // All fields finite, the box on the canvas and at least the floor size, within 1e-9.
  bool isInsideAndAboveTheFloor() const;

  bool operator==(const Box&) const = default;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("x", &Box::x), field("y", &Box::y),
                                field("width", &Box::width), field("height", &Box::height));
  }
};

}  // namespace SceneCore
