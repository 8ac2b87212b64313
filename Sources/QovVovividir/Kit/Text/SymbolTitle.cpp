/*
 * Measures and paints a symbol and title as one centred block. Painting takes its block width from
 * symbolTitleWidth, so a caller that sizes its box with that function gets room for the whole
 * title.
 */
#include "QovVovividir/Kit/Text/SymbolTitle.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

#include "QovVovividir/Kit/Look/Symbols.h"

namespace QovVovividir {

namespace {

constexpr double symbolSide = 14;
constexpr double symbolGap = 6;

}  // namespace

double symbolTitleWidth(const QFont& font, const QString& title, std::string_view symbol,
                        SymbolPlace place) {
  const double label = QFontMetricsF(font).horizontalAdvance(title);
  if (symbol.empty()) return label;
  return place == SymbolPlace::alone ? symbolSide : symbolSide + symbolGap + label;
}

void paintSymbolTitle(QPainter& painter, const QRectF& box, const QFont& font,
                      const QString& title, std::string_view symbol, SymbolPlace place,
                      const QColor& colour) {
  QRectF titleBox = box;
  Qt::Alignment placed = Qt::AlignCenter;
  if (!symbol.empty()) {
    QRectF symbolBox(0, 0, symbolSide, symbolSide);
    symbolBox.moveCenter(titleBox.center());
    if (place != SymbolPlace::alone) {
      // Capped at the box, so a block that is too wide starts at the left edge and the title alone
      // gives way. In a box 100 wide with a title of 40, the block is 60 and starts at 20: symbol
      // before, 20 to 34 and title from 40; symbol after, title 20 to 60 and symbol 66 to 80.
      const double width = std::min(titleBox.width(), symbolTitleWidth(font, title, symbol, place));
      const double left = titleBox.center().x() - width / 2;
      if (place == SymbolPlace::before) {
        symbolBox.moveLeft(left);
        titleBox.setLeft(symbolBox.right() + symbolGap);
      } else {
        symbolBox.moveRight(left + width);
        titleBox.setLeft(left);
        titleBox.setRight(symbolBox.left() - symbolGap);
      }
      placed = Qt::AlignLeft | Qt::AlignVCenter;
    }
    Symbols::paint(painter, symbolBox, symbol, colour);
    if (place == SymbolPlace::alone) return;
  }
  painter.setPen(colour);
  painter.setFont(font);
  const QString shown = QFontMetricsF(font).elidedText(title, Qt::ElideRight, titleBox.width());
  painter.drawText(titleBox, placed | Qt::TextSingleLine, shown);
}

}  // namespace QovVovividir
