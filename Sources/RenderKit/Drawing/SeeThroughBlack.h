#pragma once

#include <algorithm>

#include "RenderKit/Drawing/Bt709.h"

namespace RenderKit::SeeThroughBlack {

// The keying curve that makes black see-through: alpha rises along a straight line from 0,
// while no channel exceeds 0.07, to 1, once one reaches 0.30; no channel is left above alpha,
// so the result is a valid premultiplied colour. Takes a straight colour, gives the keyed
// colour premultiplied by the returned alpha.
inline float keyed(Bt709::Rgb& colour) {
  const float most = std::max({colour.red, colour.green, colour.blue});
  const float alpha = std::clamp((most - 0.07f) / 0.23f, 0.0f, 1.0f);
  colour = {std::min(colour.red, alpha), std::min(colour.green, alpha),
            std::min(colour.blue, alpha)};
  return alpha;
}

}  // namespace RenderKit::SeeThroughBlack
