/*
 * Builds the glyph's outline once, keeps it for the life of the process and fills it, scaled to
 * the box, at each painting.
 */
#include "QovVovividir/Kit/Look/ClipsIcon.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace QovVovividir::ClipsIcon {

namespace {

QPainterPath drawn() {
  QPainterPath bars;
  for (const QRectF& bar : {QRectF(1, 4, 4, 8), QRectF(6, 2, 4, 12), QRectF(11, 4, 4, 8)}) {
    bars.addRoundedRect(bar, 1, 1);
  }
  QPainterPathStroker stroke;
  stroke.setWidth(1.3);
  // The stroke becomes an area to fill, so its width scales with the glyph: 1.3 in a 16 box is 2.6
  // in a 32 box.
  return stroke.createStroke(bars);
}

}  // namespace

const QPainterPath& image() {
  static const QPainterPath shape = drawn();
  return shape;
}

void paint(QPainter& painter, const QRectF& box, const QColor& colour) {
  if (box.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(box.topLeft());
  painter.scale(box.width() / side, box.height() / side);
  painter.fillPath(image(), colour);
  painter.restore();
}

}  // namespace QovVovividir::ClipsIcon
