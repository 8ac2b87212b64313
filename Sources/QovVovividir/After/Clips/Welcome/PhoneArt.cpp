/*
 * Paints a portrait tile whose size and shadow are settled once, in the constructor. Each paint
 * works out the corner from the width, draws the face and lays the edge over it.
 */
#include "QovVovividir/After/Clips/Welcome/PhoneArt.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "QovVovividir/After/Clips/Welcome/AfterArt.h"
#include "QovVovividir/After/Clips/Welcome/ArtShadow.h"

namespace QovVovividir {

PhoneArt::PhoneArt(int number, int width, QWidget* parent) : QWidget(parent), number_(number) {
  // The height is rounded to a whole number: a width of 120 gives 213.33, so 213.
  setFixedSize(width, static_cast<int>(std::lround(width * 16.0 / 9.0)));
  castArtShadow(*this);
}

void PhoneArt::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double corner = std::lround(width() / 8.0);
  AfterArt::paint(painter, QRectF(rect()), corner, QStringLiteral("clip-%1").arg(number_));
  // The phone's edge, drawn inside the tile.
  QPainterPath edge;
  // Inset by half the pen's width of 2, so the stroke's outer side meets the tile's border.
  edge.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), corner - 1, corner - 1);
  painter.setPen(QPen(QColor(63, 63, 70), 2));
  painter.drawPath(edge);
}

}  // namespace QovVovividir
