#pragma once

#include <optional>

#include "StreamBase/Crop.h"
#include "StreamBase/Fit.h"
#include "StreamBase/PixelRect.h"
#include "StreamBase/PixelSize.h"

namespace StreamBase::Placement {

// The rectangle, in canvas pixels, onto which the remaining part of a source is drawn when the
// source of `sourceSize` (its own pixels) is given `box` with `crop` (absent: the whole source)
// and `fit`. The rectangle is centred on the box; with `fill` and `actualSize` it can reach
// beyond it, and cutting it to the box or a clip is left to the caller. Absent when nothing of
// the source remains (a width or height that is not above 0, or not a number); the box is not
// tested. A handful of arithmetic, no allocation: it runs for every drawn source of every frame.
std::optional<PixelRect> drawnRect(const PixelRect& box, const PixelSize& sourceSize,
                                   const std::optional<Crop>& crop, Fit fit);

}  // namespace StreamBase::Placement
