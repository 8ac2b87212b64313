#include "QovVovividir/Kit/Look/RoundedBox.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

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
  paintRoundedBorder(painter, box, radius, border, 1);
}

void paintRoundedBorder(QPainter& painter, const QRectF& box, double radius, const QColor& colour,
                        double width) {
  QPainterPath ring = rounded(box, radius);
  ring.addPath(rounded(box.adjusted(width, width, -width, -width), std::max(radius - width, 0.0)));
  ring.setFillRule(Qt::OddEvenFill);
  painter.fillPath(ring, colour);
}

bool roundedBoxContains(const QRectF& box, double radius, const QPointF& point) {
  return rounded(box, radius).contains(point);
}

}  // namespace QovVovividir
