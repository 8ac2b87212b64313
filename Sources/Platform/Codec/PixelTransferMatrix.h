#pragma once

#include "Platform/Codec/PixelTransferPlanes.h"
#include "Platform/Media/PixelBuffer.h"

namespace Platform {

// Y'CbCr of any matrix, range and chroma layout to '420v' BT.709 video range in one pass over
// the picture, by the exact affine map between the two codings: each luma sample from its own
// value and the chroma sample that stands for it, each chroma sample from the mean of the
// source's chroma samples it covers. Nothing goes through quantised RGB, so no chroma is blurred
// and only the result is clipped. `into` is a '420v' buffer of the picture's size.
void convertToRec709(const YCbCrPlanes& from, PixelBuffer& into);

}  // namespace Platform
