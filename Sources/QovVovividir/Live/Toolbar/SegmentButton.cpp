/*
 * Measures and paints a title with an optional symbol. Both sizeHint and paintEvent pass the same
 * font, text, symbol and placement to the symbol-title helpers, and these must stay in step or the
 * label would not fit its box.
 */
#include "QovVovividir/Live/Toolbar/SegmentButton.h"

#include <QPainter>

#include <cmath>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SymbolTitle.h"

namespace QovVovividir {

namespace {

constexpr double radius = 5;
constexpr int padding = 12;

}  // namespace

SegmentButton::SegmentButton(const QString& title, const QFont& font, QWidget* parent)
    : HoverButton(parent) {
  setText(title);
  setFont(font);
  setFixedHeight(height);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Neither a click nor Tab moves the keyboard focus here.
  setFocusPolicy(Qt::NoFocus);
}

void SegmentButton::setCurrent(bool current) {
  if (current_ == current) return;
  current_ = current;
  // The current mark changes colours alone, so no new layout is asked for.
  update();
}

void SegmentButton::setSymbol(std::string symbol, bool alone) {
  if (symbol_ == symbol && symbolAlone_ == alone) return;
  symbol_ = std::move(symbol);
  symbolAlone_ = alone;
  // The symbol and its placement change the width, so the layout has to ask for the size hint
  // again.
  updateGeometry();
  update();
}

QSize SegmentButton::sizeHint() const {
  const double label = symbolTitleWidth(font(), text(), symbol_,
                                       symbolAlone_ ? SymbolPlace::alone : SymbolPlace::before);
  // Rounded up so a fraction of a pixel is not cut off: a label of 40.2 gives 41 + 24 = 65.
  return {static_cast<int>(std::ceil(label)) + 2 * padding, height};
}

QSize SegmentButton::minimumSizeHint() const { return sizeHint(); }

void SegmentButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  if (current_) paintRoundedBox(painter, box, radius, Theme::hover());
  paintSymbolTitle(painter, box.adjusted(padding, 0, -padding, 0), font(), text(), symbol_,
                   symbolAlone_ ? SymbolPlace::alone : SymbolPlace::before,
                   current_ ? Theme::text() : Theme::secondaryText());
}

}  // namespace QovVovividir
