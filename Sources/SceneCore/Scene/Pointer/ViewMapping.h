#pragma once

#include <functional>

#include "Platform/Base/Hash.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/Coding/Json.h"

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

  StreamBase::Json encode() const;
  static ViewMapping decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::ViewMapping> {
  std::size_t operator()(const SceneCore::ViewMapping& view) const noexcept {
    return Platform::hashFields(view.width, view.height);
  }
};
