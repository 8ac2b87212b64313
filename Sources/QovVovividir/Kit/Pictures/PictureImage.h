#pragma once

#include <QImage>

#include "Platform/Media/PixelBuffer.h"

namespace QovVovividir::PictureImage {

// The picture as an image of its own size: 'BGRA' wrapped without a copy (the image's cleanup
// holds the buffer's reference, so the pixels live as long as the image or any copy of it),
// '420v' (BT.709, video range) converted; a null image for any other format or when there is
// no memory for it. Any thread.
QImage image(const Platform::PixelBuffer::Ref& pixels);

// The picture scaled to `into`'s size (no aspect kept: the caller picks the size) into `into`,
// an already allocated Format_ARGB32_Premultiplied image; false when it cannot (a format other
// than '420v' or 'BGRA', an empty or differently formatted image). '420v' allocates nothing
// once the thread's conversion is made for these sizes; any thread (each thread keeps its own).
bool convert(const Platform::PixelBuffer& pixels, QImage& into);

}  // namespace QovVovividir::PictureImage
