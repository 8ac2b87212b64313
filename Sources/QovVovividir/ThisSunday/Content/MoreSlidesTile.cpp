/*
 * A label that paints its own rounded background and leaves drawing the text to QLabel.
 */
#include "QovVovividir/ThisSunday/Content/MoreSlidesTile.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/ThisSunday/Content/SlideThumbnail.h"

namespace QovVovividir {

namespace {

constexpr double corner = 6;

}  // namespace

MoreSlidesTile::MoreSlidesTile(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("sunday.slides.more"));
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignCenter);
  setFont(Theme::controlTitle());
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, Theme::text());
  setPalette(colours);
  setFixedSize(tileWidth, SlideThumbnail::tileHeight);
}

void MoreSlidesTile::setCount(int count) { setText(QStringLiteral("+%1").arg(count)); }

void MoreSlidesTile::paintEvent(QPaintEvent* event) {
  {
    // The inner block destroys this painter before QLabel opens its own, since a widget takes one
    // active painter at a time. The fill comes first so that the number lands on top of it.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), corner, corner);
    painter.fillPath(tile, Theme::control());
  }
  QLabel::paintEvent(event);
}

}  // namespace QovVovividir
