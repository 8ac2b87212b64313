/*
 * Draws a single line that shrinks with the widget's width down to a least scale and is then cut
 * with an ellipsis. Scale and shown text are worked out afresh from the current width and font at
 * each call, so a resize needs no stored state brought up to date.
 */
#include "QovVovividir/Components/OneLineText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace QovVovividir {

OneLineText::OneLineText(const QString& text, const QFont& font, const QColor& colour,
                         double leastScale, QWidget* parent)
    : QWidget(parent), text_(text), colour_(colour), leastScale_(leastScale) {
  setFont(font);
  setAccessibleName(text_);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

double OneLineText::naturalWidth() const { return QFontMetricsF(font()).horizontalAdvance(text_); }

double OneLineText::drawnScale() const {
  const double natural = naturalWidth();
  // Also catches empty text, whose zero width would otherwise be a divisor below.
  if (natural <= width()) return 1;
  return std::max(leastScale_, width() / natural);
}

QString OneLineText::drawnText() const {
  // The room is counted in unscaled units. With text 200 wide, a widget of 100 and a least scale
  // of 0.8, the room is 125 and the text is cut to that; a widget of 180 gives scale 0.9 and room
  // 200, so nothing is cut.
  const double room = width() / drawnScale();
  // Half a pixel of slack, so that text measured to fit exactly is not cut by rounding.
  if (naturalWidth() <= room + 0.5) return text_;
  return QFontMetricsF(font()).elidedText(text_, Qt::ElideRight, room);
}

QSize OneLineText::sizeHint() const {
  return {static_cast<int>(std::ceil(naturalWidth())),
          static_cast<int>(std::ceil(QFontMetricsF(font()).height()))};
}

// Zero width lets a layout squeeze the line, which is what brings the shrinking into play.
QSize OneLineText::minimumSizeHint() const { return {0, sizeHint().height()}; }

void OneLineText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(colour_);
  const double scale = drawnScale();
  const QRectF box = QRectF(rect());
  // Shrunk about the left edge's middle, so that the line stays vertically centred.
  painter.translate(0, box.height() / 2);
  painter.scale(scale, scale);
  painter.translate(0, -box.height() / 2);
  const QRectF scaled(0, 0, box.width() / scale, box.height());
  painter.drawText(scaled, Qt::AlignLeft | Qt::AlignVCenter, drawnText());
}

}  // namespace QovVovividir
