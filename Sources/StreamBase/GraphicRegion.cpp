/*
 * Decides whether a region lies inside the full picture: x 0.5 passes with width 0.5, not with
 * 0.6.
 */
#include "StreamBase/GraphicRegion.h"

#include <cmath>

#include "StreamBase/Coding/Codec.h"

namespace StreamBase {

bool GraphicRegion::isValid() const {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height)) {
    return false;
  }
  return x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= 1 && y + height <= 1;
}

}  // namespace StreamBase
