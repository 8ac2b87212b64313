/*
 * Paints a row of capsules for a step and a count, at a fixed size worked out from the count.
 */
#include "QovVovividir/Prepare/AddSource/Sheet/StepBars.h"

#include <QPainter>

#include "QovVovividir/Kit/Controls/HiddenAccessible.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

StepBars::StepBars(QWidget* parent) : QWidget(parent) {
  provideAccessible<StepBars, &HiddenAccessible::make<StepBars>>();
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StepBars::setStep(int step, int count) {
  step_ = step;
  count_ = count;
  // The width follows the count, so the layout has to ask for the size again; a repaint alone
  // would keep the old one.
  updateGeometry();
  update();
}

QSize StepBars::sizeHint() const {
  // Five pages give 5 * 28 + 4 * 4 = 156. With no pages the formula would give -4, hence the zero.
  const int width = count_ > 0 ? count_ * barWidth + (count_ - 1) * spacing : 0;
  return {width, barHeight};
}

void StepBars::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const double top = (height() - barHeight) / 2.0;
  for (int number = 1; number <= count_; ++number) {
    const QRectF bar((number - 1) * (barWidth + spacing), top, barWidth, barHeight);
    painter.setBrush(number <= step_ ? Theme::text() : Theme::hover());
    painter.drawRoundedRect(bar, barHeight / 2.0, barHeight / 2.0);
  }
}

}  // namespace QovVovividir
