#pragma once

#include "Platform/Media/PixelBuffer.h"
#include "StreamBase/PixelRect.h"

namespace RenderKit {

// One picture placed on the canvas: the part `kept` of `pixels` (in the picture's own pixels)
// is scaled separately in x and y to fill `rect` exactly (in canvas pixels), and only what lies
// inside `clip` and the canvas shows. Rectangles have their origin at the top left, y growing
// downward. Sampling at the border of the kept part repeats its edge pixels.
struct Quad {
  // An input frame or a drawn graphic; the quad shares it, and nobody writes it while any list
  // holding it exists.
  Platform::PixelBuffer::Ref pixels;
  StreamBase::PixelRect kept;
  StreamBase::PixelRect rect;
  StreamBase::PixelRect clip;
  // Multiplies the picture's alpha (and its premultiplied colour); 1 or more is full, 0 or less
  // (or not a number) draws nothing.
  double opacity;
  // Black and near-black parts of the picture turn transparent before it is placed.
  bool seeThroughBlack;

  // The same picture (by identity) at the same place.
  bool operator==(const Quad&) const = default;
};

}  // namespace RenderKit
