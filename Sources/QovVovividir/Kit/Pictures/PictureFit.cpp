/*
 * Places a picture in a rectangle by its proportions, either wholly inside or covering it.
 */
#include "QovVovividir/Kit/Pictures/PictureFit.h"

#include <algorithm>

#include "Platform/Base/Precondition.h"

namespace QovVovividir {

double aspectOf(StreamBase::CanvasSize canvas) {
  return static_cast<double>(canvas.width) / static_cast<double>(canvas.height);
}

QRectF fitPicture(const QRectF& within, double aspect) {
  TESSARY_PRECONDITION(aspect > 0, "a picture's aspect is above 0");
  if (within.isEmpty()) return QRectF(within.center(), QSizeF(0, 0));
  QSizeF size(within.width(), within.width() / aspect);
  // Full width is tried first: aspect 0.5 in 400 × 300 would need a height of 800, so the height
  // rules and gives 150 × 300.
  if (size.height() > within.height()) size = QSizeF(within.height() * aspect, within.height());
  QRectF fitted(QPointF(0, 0), size);
  fitted.moveCenter(within.center());
  return fitted;
}

QRectF coverPicture(const QRectF& area, const QSizeF& picture) {
  // The larger scale leaves no gap: 200 × 100 over 100 × 100 takes scale 1, not 0.5, and overflows
  // 50 on the left and right.
  const double scale = std::max(area.width() / picture.width(), area.height() / picture.height());
  const QSizeF size = picture * scale;
  return {area.center().x() - size.width() / 2, area.center().y() - size.height() / 2, size.width(),
          size.height()};
}

}  // namespace QovVovividir
