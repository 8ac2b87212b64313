#pragma once

#include <functional>

#include "StreamBase/CanvasSize.h"
#include "StreamBase/Coding/Json.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {
class Decoder;
}

namespace SceneCore {

class Projection;

// The size in points of the view that shows the canvas.
struct ViewMapping {
  double width = 0;
  double height = 0;

  // The canvas fitted into this view; the same as Projection(view, canvas).
  Projection projection(const StreamBase::CanvasSize& canvas) const;

  bool operator==(const ViewMapping&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("width", &ViewMapping::width),
                                field("height", &ViewMapping::height));
  }
};

}  // namespace SceneCore
