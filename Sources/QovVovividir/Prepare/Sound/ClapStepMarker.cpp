/*
 * Paints the steps as a row of numbered circles joined by short lines, and speaks the position
 * through the accessible name. setStep() changes both together; the size is fixed by the same
 * measures that paintEvent() advances by, so a change to either must be made in both.
 */
#include "QovVovividir/Prepare/Sound/ClapStepMarker.h"

#include <QPainter>

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr double dot = 22;
constexpr double gap = 8;
constexpr double joinWidth = 24;

QString spoken(int step) {
  return QStringLiteral("Step ") + QString::number(step) + QStringLiteral(" of 4");
}

}  // namespace

ClapStepMarker::ClapStepMarker(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("clap.steps"));
  setAccessibleName(spoken(step_));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ClapStepMarker::setStep(int step) {
  // The sheet sets the step at every redraw, mostly unchanged.
  if (step == step_) return;
  step_ = step;
  setAccessibleName(spoken(step_));
  update();
}

QSize ClapStepMarker::sizeHint() const {
  // For four steps: 4 × 22 for the circles and 3 × (24 + 16) for the joins, 208 across.
  const double across = steps * dot + (steps - 1) * (joinWidth + 2 * gap);
  return {static_cast<int>(across), static_cast<int>(dot)};
}

void ClapStepMarker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(Theme::label());
  const double middle = height() / 2.0;
  double x = 0;
  // Circles start at 0, 62, 124 and 186, and the last ends at 208.
  for (int number = 1; number <= steps; ++number) {
    const QRectF circle(x, middle - dot / 2, dot, dot);
    QColor numberColour = Theme::tertiaryText();
    if (number == step_) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(Theme::text());
      painter.drawEllipse(circle);
      numberColour = Theme::canvas();
    } else {
      painter.setPen(QPen(Theme::tertiaryText(), 1));
      painter.setBrush(number < step_ ? QBrush(Theme::hover()) : QBrush(Qt::NoBrush));
      // Drawn half a unit inwards, so the outline's full width stays inside the circle's box and
      // isn't clipped at the widget's edge.
      painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
      if (number < step_) numberColour = Theme::text();
    }
    painter.setPen(numberColour);
    painter.drawText(circle, Qt::AlignCenter, QString::number(number));
    x += dot;
    if (number < steps) {
      painter.fillRect(QRectF(x + gap, middle - 0.5, joinWidth, 1), Theme::hairline());
      x += 2 * gap + joinWidth;
    }
  }
}

}  // namespace QovVovividir
