/*
 * Draws one line shrunk or cut to the widget's width, from two measures taken when first needed.
 * The natural width serves the size hint and the test whether the line fits, and the fitted line
 * serves painting and the accessors. A new text or font drops both, while a new width makes only
 * the fit stale.
 */
#include "QovVovividir/Kit/Text/OneLineText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace QovVovividir {

OneLineText::OneLineText(const QString& text, const QFont& font, const QColor& colour,
                         double leastScale, QWidget* parent)
    : QWidget(parent), text_(text), colour_(colour), leastScale_(leastScale) {
  setFont(font);
  setAccessibleName(text_);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void OneLineText::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  setAccessibleName(text_);
  forgetMeasures();
  updateGeometry();
  update();
}

void OneLineText::forgetMeasures() {
  naturalWidth_.reset();
  fitted_.reset();
}

// The font can also change from outside, for instance through setFont, and both measures depend on
// it.
void OneLineText::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) forgetMeasures();
  QWidget::changeEvent(event);
}

double OneLineText::naturalWidth() const {
  if (!naturalWidth_) naturalWidth_ = QFontMetricsF(font()).horizontalAdvance(lineText(text_));
  return *naturalWidth_;
}

// The reference points into the kept fit, so it holds only until the text, font or width changes.
const FittedLine& OneLineText::fitted() const {
  if (!fitted_ || fittedWidth_ != width()) {
    // A line that fits as it is needs no second measure.
    fitted_ = naturalWidth() <= width() ? FittedLine{1, lineText(text_)}
                                        : fitLine(text_, font(), width(), leastScale_);
    fittedWidth_ = width();
  }
  return *fitted_;
}

double OneLineText::drawnScale() const { return fitted().scale; }

QString OneLineText::drawnText() const { return fitted().text; }

QSize OneLineText::sizeHint() const {
  return {static_cast<int>(std::ceil(naturalWidth())),
          static_cast<int>(std::ceil(QFontMetricsF(font()).height()))};
}

QSize OneLineText::minimumSizeHint() const { return {0, sizeHint().height()}; }

void OneLineText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(colour_);
  const double scale = fitted().scale;
  const QRectF box = QRectF(rect());
  // Shrunk about the left edge's middle, so that the line stays vertically centred.
  painter.translate(0, box.height() / 2);
  painter.scale(scale, scale);
  painter.translate(0, -box.height() / 2);
  // The box is widened to undo the scaling: 300 wide at scale 0.75 becomes 400, which is drawn as
  // 300 again.
  const QRectF scaled(0, 0, box.width() / scale, box.height());
  painter.drawText(scaled, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, fitted().text);
}

}  // namespace QovVovividir
