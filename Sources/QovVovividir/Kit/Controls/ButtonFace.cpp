/*
 * Prepares a painter for a button's face and draws its box, then lets the caller draw the title
 * with the same painter.
 */
#include "QovVovividir/Kit/Controls/ButtonFace.h"

#include <QColor>
#include <QPainter>

#include "QovVovividir/Kit/Look/QovButtonStyle.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir::ButtonFace {

void paintBox(QPainter& painter, const QRectF& box, const QovButtonStyle& style, bool hovering,
              bool down, bool enabled) {
  painter.setRenderHint(QPainter::Antialiasing);
  // Opacity and shrink are deliberately left on the painter so that the title dims and moves with
  // the box; a caller drawing anything else afterwards must save and restore around this.
  painter.setOpacity(enabled ? 1.0 : 0.4);
  if (down) {
    painter.translate(box.center());
    painter.scale(0.96, 0.96);
    painter.translate(-box.center());
  }
  paintRepeatedRoundedBox(painter, box, radius, style.fill(hovering),
                          style.bordered() ? Theme::hairline() : QColor(Qt::transparent));
}

bool hits(const QRectF& box, QPointF position) {
  // Half a pixel moves the test from the pixel's corner to its centre.
  return roundedBoxContains(box, radius, position + QPointF(0.5, 0.5));
}

}  // namespace QovVovividir::ButtonFace
