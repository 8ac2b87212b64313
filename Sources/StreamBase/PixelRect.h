#pragma once

#include <functional>

#include "StreamBase/Values/Describe.h"

namespace StreamBase {

// A rectangle in pixels, in double precision: (x, y) is its top-left corner on a canvas whose
// origin is the top-left corner and whose y grows downward. Any number is representable;
// rectangles compare as numbers (0 equals -0).
struct PixelRect {
  double x;
  double y;
  double width;
  double height;

  bool operator==(const PixelRect&) const = default;
  static constexpr auto description() {
    return describe(field("x", &PixelRect::x), field("y", &PixelRect::y),
                    field("width", &PixelRect::width), field("height", &PixelRect::height));
  }
};

}  // namespace StreamBase
