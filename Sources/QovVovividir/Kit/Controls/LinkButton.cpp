/*
 * Draws a button as bare text after an optional symbol, and sizes it to fit. Both sizeHint and
 * paintEvent take the symbol's room from symbolWidth, so the title is drawn where it was measured.
 */
#include "QovVovividir/Kit/Controls/LinkButton.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <utility>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr double symbolGap = 4;

}  // namespace

LinkButton::LinkButton(const QString& title, std::string symbol, QWidget* parent)
    : HoverButton(parent), symbol_(std::move(symbol)) {
  setText(title);
  setFont(Theme::body());
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The symbol is a square as high as the font, plus the gap: a font 16 high gives 20, no symbol
// gives 0.
double LinkButton::symbolWidth() const {
  return symbol_.empty() ? 0 : QFontMetricsF(font()).height() + symbolGap;
}

QSize LinkButton::sizeHint() const {
  const QFontMetricsF metrics(font());
  return {static_cast<int>(std::ceil(symbolWidth() + metrics.horizontalAdvance(text()))),
          static_cast<int>(std::ceil(metrics.height())) + 4};
}

QSize LinkButton::minimumSizeHint() const { return sizeHint(); }

void LinkButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(isEnabled() ? 1.0 : 0.4);
  QColor colour = palette().color(QPalette::Highlight);
  if (hovering() || isDown()) colour.setAlphaF(0.9F);
  const QRectF box(rect());
  const double size = QFontMetricsF(font()).height();
  if (!symbol_.empty()) {
    Symbols::paint(painter, QRectF(0, (box.height() - size) / 2, size, size), symbol_, colour);
  }
  painter.setPen(colour);
  painter.setFont(font());
  const QRectF titleBox = box.adjusted(symbolWidth(), 0, 0, 0);
  // The hint rounds the width up, so the title is whole at that width; in a narrower box it ends
  // in an ellipsis.
  painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, titleBox.width()));
}

}  // namespace QovVovividir
