/*
 * Draws a segment by hand: a title, a symbol or both, on a filled box while it is current.
 * sizeHint() and paintEvent() use the same constants, so a change of the arrangement has to be
 * made in both. setCurrent() just repaints, while setSymbol() also reports a new geometry because
 * the width can change.
 */
#include "QovVovividir/Live/SegmentButton.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "QovVovividir/Components/RoundedBox.h"
#include "QovVovividir/Components/Symbols.h"
#include "QovVovividir/Components/Theme.h"

namespace QovVovividir {

namespace {

constexpr double radius = 5;
constexpr int padding = 12;
constexpr double symbolSide = 14;
constexpr double symbolGap = 6;

}  // namespace

SegmentButton::SegmentButton(const QString& title, const QFont& font, QWidget* parent)
    : HoverButton(parent) {
  setText(title);
  setFont(font);
  setFixedHeight(height);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // A click leaves the keyboard focus where it was.
  setFocusPolicy(Qt::NoFocus);
}

void SegmentButton::setCurrent(bool current) {
  if (current_ == current) return;
  current_ = current;
  update();
}

void SegmentButton::setSymbol(std::string symbol, bool alone) {
  if (symbol_ == symbol && symbolAlone_ == alone) return;
  symbol_ = std::move(symbol);
  symbolAlone_ = alone;
  updateGeometry();
  update();
}

QSize SegmentButton::sizeHint() const {
  double label = QFontMetricsF(font()).horizontalAdvance(text());
  // A title 40.3 wide beside a symbol gives 14 + 6 + 40.3 = 60.3, rounded up to 61, plus 24 of
  // padding: 85. A symbol alone gives 14 + 24 = 38, however long the title.
  if (!symbol_.empty()) label = symbolAlone_ ? symbolSide : symbolSide + symbolGap + label;
  return {static_cast<int>(std::ceil(label)) + 2 * padding, height};
}

QSize SegmentButton::minimumSizeHint() const { return sizeHint(); }

void SegmentButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  if (current_) paintRoundedBox(painter, box, radius, Theme::hover());
  const QColor ink = current_ ? Theme::text() : Theme::secondaryText();
  QRectF titleBox = box.adjusted(padding, 0, -padding, 0);
  if (!symbol_.empty()) {
    QRectF symbolBox(0, 0, symbolSide, symbolSide);
    // Centring sets the height on the row; with a title beside it, the symbol then moves to the
    // left edge and keeps that height.
    symbolBox.moveCenter(titleBox.center());
    if (!symbolAlone_) symbolBox.moveLeft(titleBox.left());
    Symbols::paint(painter, symbolBox, symbol_, ink);
    if (symbolAlone_) return;
    // The title starts at 12 + 14 + 6 = 32, matching the room counted in sizeHint().
    titleBox.setLeft(symbolBox.right() + symbolGap);
  }
  painter.setPen(ink);
  painter.setFont(font());
  painter.drawText(titleBox, Qt::AlignCenter | Qt::TextSingleLine, text());
}

}  // namespace QovVovividir
