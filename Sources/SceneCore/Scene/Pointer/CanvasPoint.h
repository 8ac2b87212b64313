#pragma once

#include <functional>

#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// A point in canvas pixels, origin at the canvas's top-left corner, y growing downward.
struct CanvasPoint {
  double x = 0;
  double y = 0;

  bool operator==(const CanvasPoint&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("x", &CanvasPoint::x), field("y", &CanvasPoint::y));
  }
};

}  // namespace SceneCore
