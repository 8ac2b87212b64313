/*
 * Sizes and paints a label as one line of text on a filled rounded box, doing its own drawing in
 * place of QLabel's.
 */
#include "QovVovividir/Kit/Text/FilledLabel.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "QovVovividir/Kit/Look/RoundedBox.h"

namespace QovVovividir {

FilledLabel::FilledLabel(const QString& text, Look look, QWidget* parent)
    : QLabel(parent), look_(std::move(look)) {
  setTextFormat(Qt::PlainText);
  setText(text);
  setFont(look_.font);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FilledLabel::setContent(const QString& text, Look look) {
  look_ = std::move(look);
  setFont(look_.font);
  setText(text);
  // The new look may differ only in padding, minimum or colours, which neither setter above is
  // told of, so layout and repaint are asked for here.
  updateGeometry();
  update();
}

QSize FilledLabel::sizeHint() const {
  if (!measured_ || measured_->text != text() || measured_->font != font()) {
    const QFontMetricsF metrics(font());
    measured_ = Measured{text(), font(),
                         QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))),
                               static_cast<int>(std::ceil(metrics.height())))};
  }
  // Padding and minimum are applied outside the kept measure. Text 50 wide with padding 10 needs
  // 70, and a minimum width of 80 raises that to 80.
  const int width = measured_->size.width() + 2 * look_.padding;
  return {std::max(width, look_.minimum.width()),
          std::max(measured_->size.height(), look_.minimum.height())};
}

QSize FilledLabel::minimumSizeHint() const { return sizeHint(); }

void FilledLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  // A box 24 high with a negative radius gets 12.
  const double radius = look_.radius < 0 ? box.height() / 2 : look_.radius;
  paintRoundedBox(painter, box, radius, look_.fill);
  painter.setPen(look_.text);
  painter.setFont(font());
  painter.drawText(box.adjusted(look_.padding, 0, -look_.padding, 0),
                   Qt::AlignCenter | Qt::TextSingleLine, text());
}

}  // namespace QovVovividir
