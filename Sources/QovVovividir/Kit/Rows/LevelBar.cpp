/*
 * Draws a level as two capsules, the full track and over it a fill cut to the fraction.
 * `fraction_` keeps the value as given; clamping happens only while painting, so the getter
 * returns what the owner set.
 */
#include "QovVovividir/Kit/Rows/LevelBar.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/SoundScale.h"

namespace QovVovividir {

namespace {

void fillCapsule(QPainter& painter, const QRectF& box, const QColor& colour) {
  if (box.width() <= 0 || box.height() <= 0) return;
  // Half the shorter side: in a 96 × 8 bar a fill of 0.25 is 24 wide with radius 4, one of 0.05 is
  // 4.8 wide with radius 2.4.
  const double radius = std::min(box.width(), box.height()) / 2;
  QPainterPath capsule;
  capsule.addRoundedRect(box, radius, radius);
  painter.fillPath(capsule, colour);
}

}  // namespace

LevelBar::LevelBar(double fraction, QWidget* parent) : QWidget(parent), fraction_(fraction) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LevelBar::setFraction(double fraction) {
  // Not a number never equals itself, so compare what is drawn.
  if (fraction == fraction_ || (std::isnan(fraction) && std::isnan(fraction_))) return;
  fraction_ = fraction;
  update();
}

QColor LevelBar::colour(double fraction) {
  // Not a number compares false and so is green, though its fill has no width.
  return fraction > SoundScale::loudMark ? Theme::amber() : Theme::green();
}

void LevelBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track(rect());
  fillCapsule(painter, track, Theme::hover());
  const double drawn = std::isnan(fraction_) ? 0 : std::clamp(fraction_, 0.0, 1.0);
  QRectF fill(track.topLeft(), QSizeF(track.width() * drawn, track.height()));
  // The leading edge is on the right here, so the fill keeps its width and moves over.
  if (layoutDirection() == Qt::RightToLeft) fill.moveRight(track.right());
  fillCapsule(painter, fill, colour(fraction_));
}

}  // namespace QovVovividir
