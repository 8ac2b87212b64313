#pragma once

#include <QImage>

#include "Platform/Draw/Image.h"

namespace QovVovividir {

// The picture as a QImage without a copy: its 'BGRA' rows wrapped, the image's cleanup holding
// the picture's reference, so the pixels live as long as any copy of the QImage. A null image
// for none, or for a picture of no pixels. Any thread.
QImage sharedImage(const Platform::Image::Ref& image);

}  // namespace QovVovividir
