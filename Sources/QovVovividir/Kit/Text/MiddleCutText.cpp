/*
 * Paints a single line cut in the middle, working the cut out afresh from the present width each
 * time, so a resize leaves nothing stale.
 */
#include "QovVovividir/Kit/Text/MiddleCutText.h"

#include <QFontMetrics>
#include <QPainter>

namespace QovVovividir {

MiddleCutText::MiddleCutText(const QString& text, const QFont& font, const QColor& colour,
                             QWidget* parent)
    : QWidget(parent), text_(text), colour_(colour) {
  setFont(font);
  setAccessibleName(text_);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MiddleCutText::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  // The accessible name carries the whole text, even while the drawn one is cut.
  setAccessibleName(text_);
  updateGeometry();
  update();
}

QString MiddleCutText::drawnText() const {
  return QFontMetrics(font()).elidedText(text_, Qt::ElideMiddle, width());
}

QSize MiddleCutText::sizeHint() const {
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(text_), metrics.height()};
}

// Zero width lets a layout squeeze the line below its full length, which is when the cut sets in.
QSize MiddleCutText::minimumSizeHint() const { return {0, QFontMetrics(font()).height()}; }

void MiddleCutText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(colour_);
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, drawnText());
}

}  // namespace QovVovividir
