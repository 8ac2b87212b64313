#pragma once

#include <functional>

#include "Platform/Base/Hash.h"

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
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::Guide> {
  // The standard hash of a double already hashes 0 and -0 alike, as equality demands.
  std::size_t operator()(const SceneCore::Guide& guide) const noexcept {
    return Platform::hashFields(static_cast<int>(guide.axis), guide.position,
                                static_cast<int>(guide.kind));
  }
};
