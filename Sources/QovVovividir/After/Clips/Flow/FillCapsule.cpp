/*
 * Keeps the share already bounded, so painting needs only to multiply the track's width by it.
 */
#include "QovVovividir/After/Clips/Flow/FillCapsule.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

FillCapsule::FillCapsule(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FillCapsule::setShare(double share) {
  // Not a number is caught first: clamp would let it through, and as it equals nothing, the test
  // below would repaint at every call.
  const double drawn = std::isnan(share) ? 0 : std::clamp(share, 0.0, 1.0);
  if (drawn == share_) return;
  share_ = drawn;
  update();
}

void FillCapsule::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QRectF track(rect());
  const double radius = track.height() / 2;
  painter.setBrush(Theme::hover());
  painter.drawRoundedRect(track, radius, radius);
  if (share_ <= 0) return;
  painter.setBrush(colour_);
  // A share of 0.25 on a track 200 wide draws 50.
  painter.drawRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * share_, track.height())),
                          radius, radius);
}

}  // namespace QovVovividir
