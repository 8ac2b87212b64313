#pragma once

#include "Platform/Base/Failure.h"
#include "Platform/Draw/Image.h"
#include "Platform/Media/PixelBuffer.h"

namespace Platform {

// A '420v' picture as an opaque image of the same size, its numbers read by the picture's
// Y'CbCr matrix tag (BT.709 when it has none). Fails for another format or when there is no
// memory for the image.
Expected<Image::Ref> imageOf(const PixelBuffer& picture);

}  // namespace Platform
