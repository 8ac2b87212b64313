#pragma once

#include <functional>

#include "Platform/Base/Hash.h"

namespace SceneCore {

// A point in canvas pixels, origin at the canvas's top-left corner, y growing downward.
struct CanvasPoint {
  double x = 0;
  double y = 0;

  bool operator==(const CanvasPoint&) const = default;
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::CanvasPoint> {
  std::size_t operator()(const SceneCore::CanvasPoint& point) const noexcept {
    return Platform::hashFields(point.x, point.y);
  }
};
