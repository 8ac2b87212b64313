#pragma once

#include <functional>

#include "Platform/Base/Hash.h"
#include "StreamBase/Coding/Json.h"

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

  StreamBase::Json encode() const;
  static ViewPoint decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::ViewPoint> {
  std::size_t operator()(const SceneCore::ViewPoint& point) const noexcept {
    return Platform::hashFields(point.x, point.y);
  }
};
