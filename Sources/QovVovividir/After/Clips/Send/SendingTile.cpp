/*
 * Paints one symbol in a fixed colour, on its own or centred in a rounded tile. The size follows
 * from `boxed` once, in the constructor, so a later symbol only causes a repaint and never a new
 * layout.
 */
#include "QovVovividir/After/Clips/Send/SendingTile.h"

#include <QPainter>

#include <utility>

#include "QovVovividir/After/Parts/AfterIcon.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr int tileSide = 84;
constexpr int tileSymbol = 30;
constexpr int plainSide = 20;

}  // namespace

SendingTile::SendingTile(std::string symbol, QColor colour, bool boxed, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), colour_(colour), boxed_(boxed) {
  setFixedSize(boxed_ ? tileSide : plainSide, boxed_ ? tileSide : plainSide);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SendingTile::setSymbol(std::string symbol) {
  if (symbol == symbol_) return;
  symbol_ = std::move(symbol);
  update();
}

void SendingTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QRectF box(rect());
  if (boxed_) {
    paintRoundedBox(painter, box, 20, Theme::control(), Theme::hairline());
    // The symbol's square is centred by stepping back half its side from the tile's middle: 42 -
    // 15 = 27, so it covers 27 to 57 of the 84.
    box = QRectF(box.center() - QPointF(tileSymbol / 2.0, tileSymbol / 2.0),
                 QSizeF(tileSymbol, tileSymbol));
  }
  AfterIcon::paint(painter, box, symbol_, colour_);
}

}  // namespace QovVovividir
