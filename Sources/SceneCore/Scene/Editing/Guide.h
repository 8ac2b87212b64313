#pragma once

#include <functional>

#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// A snapping line shown while a layer is moved or resized.
struct Guide {
  // `x` marks a vertical line at `position` across, `y` a horizontal line at `position` down.
  enum class Axis { x, y };
  enum class Kind {
    canvasEdge,  // at 0 or at the full length
    centre,      // the middle of the canvas
    margin,      // inset from an edge by the canvas margin
    third,       // at one or two thirds of the length
  };

  Axis axis;
  // Canvas pixels along the axis.
  double position;
  Kind kind;

  bool operator==(const Guide&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("axis", &Guide::axis), field("position", &Guide::position),
                                field("kind", &Guide::kind));
  }
};

}  // namespace SceneCore
