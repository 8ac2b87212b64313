#pragma once

#include "Platform/Media/PixelBuffer.h"

namespace RenderKit {

// into = into × (1 − amount) + other × amount, code by code, for amount 0 … 1 (8 fraction
// bits); `other` has into's size and format. Mixing codes mixes the colours they stand for, in
// either format.
void mixPictures(Platform::PixelBuffer& into, const Platform::PixelBuffer& other, double amount);

}  // namespace RenderKit
