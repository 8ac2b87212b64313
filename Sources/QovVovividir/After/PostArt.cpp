/*
 * Paints a fixed square with rounded corners of 8 in the theme's control colour; the constructor
 * also names it for assistive technologies and gives it its shadow, so callers need only place it.
 */
#include "QovVovividir/After/PostArt.h"

#include <QPainter>
#include <QPainterPath>

#include <utility>

#include "QovVovividir/After/ArtShadow.h"
#include "QovVovividir/Components/Theme.h"

namespace QovVovividir {

PostArt::PostArt(QString name, int width, QWidget* parent)
    : QWidget(parent), name_(std::move(name)) {
  setFixedSize(width, width);
  setAccessibleName(name_);
  castArtShadow(*this);
}

void PostArt::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath face;
  face.addRoundedRect(QRectF(rect()), 8, 8);
  painter.fillPath(face, Theme::control());
}

}  // namespace QovVovividir
