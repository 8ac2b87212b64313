#pragma once

#include <functional>

#include "Platform/Base/Hash.h"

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
};

}  // namespace StreamBase

template <>
struct std::hash<StreamBase::PixelRect> {
  std::size_t operator()(const StreamBase::PixelRect& rect) const noexcept {
    return Platform::hashFields(rect.x, rect.y, rect.width, rect.height);
  }
};
