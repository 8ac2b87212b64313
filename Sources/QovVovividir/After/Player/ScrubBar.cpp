/*
 * Draws how far playback has come and turns pointer positions into times for a seek callback.
 * `fillWidth` maps time to pixels and `timeAt` maps pixels to time. A press or drag only calls the
 * callback; the fill moves when the owner next calls `show`.
 */
#include "QovVovividir/After/Player/ScrubBar.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace QovVovividir {

namespace {

constexpr double capsule = 4;

}  // namespace

ScrubBar::ScrubBar(std::function<void(double seconds)> seek, QWidget* parent)
    : QWidget(parent), seek_(std::move(seek)) {
  setObjectName(QStringLiteral("clips.scrub"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setMinimumWidth(1);
}

void ScrubBar::show(double seconds, double duration) {
  if (seconds == seconds_ && duration == duration_) return;
  seconds_ = seconds;
  duration_ = duration;
  update();
}

double ScrubBar::fillWidth(double width, double seconds, double duration) {
  // In a 200-wide bar, 30 s of 120 s fills 50, and 150 s stops at 200. The upper bound is kept at
  // 0 or more because std::clamp needs its low bound no greater than its high one.
  return std::clamp(width * seconds / std::max(duration, 1.0), 0.0, std::max(width, 0.0));
}

double ScrubBar::timeAt(double x, double width, double duration) {
  // In a 200-wide bar over 120 s, x = 50 asks for 30 s, x = -10 for 0 and x = 250 for 150 s. A
  // width under 1 counts as 1, which avoids dividing by 0.
  return std::max(0.0, x / std::max(width, 1.0) * duration);
}

void ScrubBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const double top = (height() - capsule) / 2;
  painter.setBrush(QColor(255, 255, 255, 64));
  painter.drawRoundedRect(QRectF(0, top, width(), capsule), capsule / 2, capsule / 2);
  const double fill = fillWidth(width(), seconds_, duration_);
  if (fill <= 0) return;
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRectF(0, top, fill, capsule), capsule / 2, capsule / 2);
}

void ScrubBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  seekTo(event->position().x());
}

void ScrubBar::mouseMoveEvent(QMouseEvent* event) {
  // In a move event `button()` is NoButton, so the held buttons are read from `buttons()`.
  if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  seekTo(event->position().x());
}

void ScrubBar::seekTo(double x) {
  if (seek_) seek_(timeAt(x, width(), duration_));
}

}  // namespace QovVovividir
