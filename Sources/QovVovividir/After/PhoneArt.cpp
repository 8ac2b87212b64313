/*
 * Paints an empty portrait card of fixed size, a rounded face with a grey edge; the number is not
 * drawn and reaches only the accessible name here.
 */
#include "QovVovividir/After/PhoneArt.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "QovVovividir/After/ArtShadow.h"
#include "QovVovividir/Components/Theme.h"

namespace QovVovividir {

PhoneArt::PhoneArt(int number, int width, QWidget* parent) : QWidget(parent), number_(number) {
  // A 9:16 portrait: a width of 90 gives a height of 160.
  setFixedSize(width, static_cast<int>(std::lround(width * 16.0 / 9.0)));
  setAccessibleName(QStringLiteral("clip-%1").arg(number));
  castArtShadow(*this);
}

void PhoneArt::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double corner = std::lround(width() / 8.0);
  QPainterPath face;
  // Inset by 1 because the 2-wide pen is centred on the path; without it the edge would be cut off
  // at the widget's border.
  face.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), corner, corner);
  painter.fillPath(face, Theme::control());
  painter.setPen(QPen(QColor(63, 63, 70), 2));
  painter.drawPath(face);
}

}  // namespace QovVovividir
