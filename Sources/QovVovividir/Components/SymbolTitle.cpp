/*
 * Measures and paints a button's symbol and title as one centred group. The painting takes its
 * group width from symbolTitleWidth, so a size hint built on that function matches what is drawn.
 * The painter's pen and font are left changed when a title is drawn.
 */
#include "QovVovividir/Components/SymbolTitle.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

#include "QovVovividir/Components/Symbols.h"

namespace QovVovividir {

namespace {

constexpr double symbolSide = 14;
constexpr double symbolGap = 6;

}  // namespace

double symbolTitleWidth(const QFont& font, const QString& title, std::string_view symbol,
                        bool alone) {
  const double label = QFontMetricsF(font).horizontalAdvance(title);
  if (symbol.empty()) return label;
  return alone ? symbolSide : symbolSide + symbolGap + label;
}

void paintSymbolTitle(QPainter& painter, const QRectF& box, const QFont& font,
                      const QString& title, std::string_view symbol, bool alone,
                      const QColor& colour) {
  QRectF titleBox = box;
  Qt::Alignment placed = Qt::AlignCenter;
  if (!symbol.empty()) {
    QRectF symbolBox(0, 0, symbolSide, symbolSide);
    symbolBox.moveCenter(titleBox.center());
    if (!alone) {
      // In a box 50 wide a title of 60 would make a group of 80; capped at 50, the symbol sits at
      // the box's left edge and the title is cut to the remaining 30.
      const double width = std::min(titleBox.width(), symbolTitleWidth(font, title, symbol, false));
      symbolBox.moveLeft(titleBox.center().x() - width / 2);
    }
    Symbols::paint(painter, symbolBox, symbol, colour);
    if (alone) return;
    titleBox.setLeft(symbolBox.right() + symbolGap);
    // The symbol's place already centres the group, so the title runs on from it.
    placed = Qt::AlignLeft | Qt::AlignVCenter;
  }
  painter.setPen(colour);
  painter.setFont(font);
  const QString shown = QFontMetricsF(font).elidedText(title, Qt::ElideRight, titleBox.width());
  painter.drawText(titleBox, placed | Qt::TextSingleLine, shown);
}

}  // namespace QovVovividir
