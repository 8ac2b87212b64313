/*
 * Drives an opacity effect with two fades in an endless sequence, started and stopped by the show
 * and hide events; painting itself draws a plain full-strength circle.
 */
#include "QovVovividir/Live/Toolbar/PulsingDot.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

QPropertyAnimation* fade(QObject& target, double from, double to) {
  // Found by name, so the target needs a Qt property "opacity". The animation has no parent; the
  // group it is added to takes ownership.
  auto* step = new QPropertyAnimation(&target, "opacity");
  step->setStartValue(from);
  step->setEndValue(to);
  step->setDuration(PulsingDot::halfPeriodMilliseconds);
  step->setEasingCurve(QEasingCurve::InOutQuad);
  return step;
}

}  // namespace

PulsingDot::PulsingDot(QWidget* parent)
    : QWidget(parent), strength_(new QGraphicsOpacityEffect(this)) {
  setFixedSize(8, 8);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  strength_->setOpacity(1.0);
  setGraphicsEffect(strength_);
  // The second fade ends where the first begins, so the loop has no jump; one round takes 1.6 s.
  pulse_.addAnimation(fade(*strength_, 1.0, dimmed));
  pulse_.addAnimation(fade(*strength_, dimmed, 1.0));
  pulse_.setLoopCount(-1);
}

double PulsingDot::opacity() const { return strength_->opacity(); }

void PulsingDot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Theme::onRed());
  painter.drawEllipse(QRectF(rect()));
}

void PulsingDot::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Stopped first, so the pulse restarts from its first fade.
  pulse_.stop();
  strength_->setOpacity(1.0);
  pulse_.start();
}

void PulsingDot::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  pulse_.stop();
  strength_->setOpacity(1.0);
}

}  // namespace QovVovividir
