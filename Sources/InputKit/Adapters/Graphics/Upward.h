#pragma once

#include "Platform/Draw/Geometry.h"
#include "Platform/Draw/TextLine.h"

namespace InputKit {

// The graphics are laid out with the origin at a picture's lower-left corner and y pointing up;
// the drawing layer has its origin at the top-left and y pointing down. This turns the first
// into the second, for a picture of the given height.
struct Upward {
  double height;

  Platform::Rect rect(const Platform::Rect& up) const {
    return {up.x, height - up.y - up.height, up.width, up.height};
  }
  Platform::Point point(Platform::Point up) const { return {up.x, height - up.y}; }
};

// The height above the baseline, y up, of the middle of the line's ink: a line centred on a
// height has its baseline this much below it.
inline double inkMiddle(const Platform::TextLine& line) {
  const Platform::Rect ink = line.inkBounds();
  return -(ink.y + ink.height / 2);
}

}  // namespace InputKit
