/*
 * Draws a small fixed-size symbol button and runs the given action when it is clicked. A change of
 * symbol or colour is stored and a repaint requested; painting then puts the box first and the
 * symbol over it, taking the fill from the hover state at that moment.
 */
#include "QovVovividir/Kit/Controls/SymbolSquare.h"

#include <QPainter>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr int side = 28;
// Adwaita's symbolic icons are drawn on a 16 px grid, the height of a 13 pt medium symbol.
constexpr double symbolSide = 16;

}  // namespace

SymbolSquare::SymbolSquare(QColor restingFill, std::function<void()> action, QWidget* parent)
    : HoverButton(parent), restingFill_(restingFill) {
  setFixedSize(side, side);
  // An empty action makes no connection, since calling an empty std::function would throw on the
  // first click.
  if (action) QObject::connect(this, &QAbstractButton::clicked, this, std::move(action));
}

void SymbolSquare::showSymbol(std::string symbol, QColor colour) {
  if (symbol_ == symbol && colour_ == colour) return;
  symbol_ = std::move(symbol);
  colour_ = colour;
  update();
}

void SymbolSquare::setHelp(const QString& help) {
  setToolTip(help);
  setAccessibleName(help);
}

void SymbolSquare::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  paintRepeatedRoundedBox(painter, box, 6, hovering() ? Theme::hover() : restingFill_,
                          Theme::hairline());
  // The 16-wide symbol in the 28-wide box leaves 6 on each side.
  QRectF symbolBox(0, 0, symbolSide, symbolSide);
  symbolBox.moveCenter(box.center());
  Symbols::paint(painter, symbolBox, symbol_, colour_);
}

}  // namespace QovVovividir
