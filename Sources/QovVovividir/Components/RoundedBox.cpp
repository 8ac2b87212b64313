/*
 * Uses one path builder for the fill and the hit test, so that both agree on the corners.
 */
#include "QovVovividir/Components/RoundedBox.h"

#include <QPainter>
#include <QPainterPath>

namespace QovVovividir {

namespace {

QPainterPath rounded(const QRectF& box, double radius) {
  QPainterPath shape;
  shape.addRoundedRect(box, radius, radius);
  return shape;
}

}  // namespace

void paintRoundedBox(QPainter& painter, const QRectF& box, double radius, const QColor& fill,
                     const QColor& border) {
  painter.fillPath(rounded(box, radius), fill);
  if (border.alpha() == 0) return;
  // A 1 pt line centred half a point inside ends exactly at the edge; a corner of 6 is stroked at
  // 5.5.
  painter.strokePath(rounded(box.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5), QPen(border, 1));
}

bool roundedBoxContains(const QRectF& box, double radius, const QPointF& point) {
  return rounded(box, radius).contains(point);
}

}  // namespace QovVovividir
