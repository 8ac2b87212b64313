#pragma once

#include <functional>

#include "StreamBase/Coding/Json.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {
class Decoder;
}

namespace SceneCore {

// A point in the points of the view that shows the canvas, origin at its top-left corner,
// y growing downward.
struct ViewPoint {
  double x = 0;
  double y = 0;

  bool operator==(const ViewPoint&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("x", &ViewPoint::x), field("y", &ViewPoint::y));
  }
};

}  // namespace SceneCore
