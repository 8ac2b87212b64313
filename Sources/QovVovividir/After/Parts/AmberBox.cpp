/*
 * Paints a rounded box in two passes, a faint fill and then the edge, which takes the theme's
 * colour afresh because only the fill is thinned.
 */
#include "QovVovividir/After/Parts/AmberBox.h"

#include <QPainter>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

void AmberBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = Theme::amber();
  fill.setAlphaF(0.08);
  paintRoundedBox(painter, QRectF(rect()), 8, fill);
  paintRoundedBorder(painter, QRectF(rect()), 8, Theme::amber(), 1);
}

}  // namespace QovVovividir
