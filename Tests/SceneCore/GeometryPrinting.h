#pragma once

#include <ostream>

#include "SceneCore/Scene/Editing/Guide.h"
#include "StreamBase/PixelRect.h"

// Readable failure messages for the geometry values of the editor tests.

namespace StreamBase {

inline void PrintTo(const PixelRect& rect, std::ostream* out) {
  *out << "(" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << ")";
}

}  // namespace StreamBase

namespace SceneCore {

inline void PrintTo(const Guide& guide, std::ostream* out) {
  static constexpr const char* kinds[] = {"canvasEdge", "centre", "margin", "third"};
  *out << (guide.axis == Guide::Axis::x ? "x " : "y ") << guide.position << " "
       << kinds[static_cast<int>(guide.kind)];
}

}  // namespace SceneCore
