/*
 * Measures and paints a symbol with its title through the shared symbolTitleWidth and
 * paintSymbolTitle, both fed the widget's own font, so the size asked for matches what is drawn.
 */
#include "QovVovividir/Kit/Text/SymbolLabel.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <utility>

#include "QovVovividir/Kit/Text/SymbolTitle.h"

namespace QovVovividir {

SymbolLabel::SymbolLabel(const QString& title, std::string symbol, const QFont& font,
                         const QColor& colour, QWidget* parent)
    : QWidget(parent), title_(title), symbol_(std::move(symbol)), colour_(colour) {
  setFont(font);
  setAccessibleName(title_);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SymbolLabel::sizeHint() const {
  // Rounded up because a lost fraction would cut the title: with a title 60.3 wide the sum is
  // 80.3, and a box of 80 would leave it only 60.
  const double width = symbolTitleWidth(font(), title_, symbol_, SymbolPlace::before);
  return {static_cast<int>(std::ceil(width)),
          static_cast<int>(std::ceil(QFontMetricsF(font()).height()))};
}

// Drawn in a box of its own width, the symbol and title sit at its leading edge.
void SymbolLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QRectF box(rect());
  box.setWidth(std::min(box.width(), static_cast<double>(sizeHint().width())));
  paintSymbolTitle(painter, box, font(), title_, symbol_, SymbolPlace::before, colour_);
}

}  // namespace QovVovividir
