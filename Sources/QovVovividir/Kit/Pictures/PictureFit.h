#pragma once

#include <QRectF>
#include <QSizeF>

#include "StreamBase/CanvasSize.h"

namespace QovVovividir {

// The width ÷ height of a picture of that canvas, in floating point (1920 × 1080 gives 1.777…).
double aspectOf(StreamBase::CanvasSize canvas);

// The largest rectangle of that aspect (width ÷ height, above 0) inside `within`, centred, so
// that the rest of `within` is left as bars on two opposite sides; empty for an empty `within`.
QRectF fitPicture(const QRectF& within, double aspect);

// The rectangle of a picture of `picture`'s proportions that covers `area`, centred on it, so
// that what overflows two opposite sides can be cut away. `picture` is not empty.
QRectF coverPicture(const QRectF& area, const QSizeF& picture);

}  // namespace QovVovividir
