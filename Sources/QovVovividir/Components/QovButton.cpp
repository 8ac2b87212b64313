/*
 * Paints a push button whole: rounded box, optional symbol and title, in the colours its style
 * gives for the moment. Text and font live in the Qt base class, symbol and style here; the
 * setters ask for a new layout and a repaint when something really changed. The size hint and the
 * painting use the same padding and symbol measures, so a button at its hinted width shows its
 * full title.
 */
#include "QovVovividir/Components/QovButton.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "QovVovividir/Components/RoundedBox.h"
#include "QovVovividir/Components/Symbols.h"
#include "QovVovividir/Components/Theme.h"

namespace QovVovividir {

namespace {

// Shared by the painted box and hitButton, so that presses follow the drawn corners.
constexpr double radius = 6;
constexpr int padding = 12;
// A symbol about as tall as the control font's capitals, 6 pt before its title.
constexpr double symbolSide = 14;
constexpr double symbolGap = 6;

}  // namespace

QovButton::QovButton(std::string_view title, QovButtonStyle style, QWidget* parent)
    : HoverButton(parent), style_(style) {
  setText(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  setFont(Theme::controlTitle());
  setFixedHeight(style_.height);
  setSizePolicy(style_.fills ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void QovButton::setSymbol(std::string symbol, bool alone) {
  if (symbol_ == symbol && symbolAlone_ == alone) return;
  symbol_ = std::move(symbol);
  symbolAlone_ = alone;
  updateGeometry();
  update();
}

void QovButton::setButtonStyle(QovButtonStyle style) {
  if (style == style_) return;
  style_ = style;
  // The constructor's height and size policy came from the old style, so both have to be set again
  // here.
  setFixedHeight(style_.height);
  setSizePolicy(style_.fills ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
  updateGeometry();
  update();
}

QSize QovButton::sizeHint() const {
  double label = QFontMetricsF(font()).horizontalAdvance(text());
  // A title 50.3 wide with a symbol needs 70.3, rounded up to 71, plus 24 of padding: 95. A symbol
  // alone gives 38, whatever the title.
  if (!symbol_.empty()) label = symbolAlone_ ? symbolSide : symbolSide + symbolGap + label;
  return {static_cast<int>(std::ceil(label)) + 2 * padding, style_.height};
}

// A stretching button may be squeezed, its title elided; one of its title's width may not.
QSize QovButton::minimumSizeHint() const {
  return style_.fills ? QSize(2 * padding, style_.height) : sizeHint();
}

void QovButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(isEnabled() ? 1.0 : 0.4);
  const QRectF box(rect());
  // Only the drawing shrinks about its centre; the widget's geometry and its hit area stay as they
  // were during the press.
  if (isDown()) {
    painter.translate(box.center());
    painter.scale(0.96, 0.96);
    painter.translate(-box.center());
  }
  paintRoundedBox(painter, box, radius, style_.fill(hovering()),
                  style_.bordered() ? Theme::hairline() : QColor(Qt::transparent));
  QRectF titleBox = box.adjusted(padding, 0, -padding, 0);
  Qt::Alignment placed = Qt::AlignCenter;
  if (!symbol_.empty()) {
    QRectF symbolBox(0, 0, symbolSide, symbolSide);
    symbolBox.moveCenter(titleBox.center());
    if (!symbolAlone_) {
      const double label = QFontMetricsF(font()).horizontalAdvance(text());
      // Capped at the box, so that a long title cannot push the symbol out into the left padding.
      // In a button 120 wide with a title of 40, the group is 60 wide: the symbol starts at 30 and
      // the title at 50.
      const double width = std::min(titleBox.width(), symbolSide + symbolGap + label);
      symbolBox.moveLeft(titleBox.center().x() - width / 2);
    }
    Symbols::paint(painter, symbolBox, symbol_, style_.titleColour());
    if (symbolAlone_) return;
    titleBox.setLeft(symbolBox.right() + symbolGap);
    // The group is already centred through the symbol's place, so the title must follow from the
    // left; centring it again would open a gap after the symbol.
    placed = Qt::AlignLeft | Qt::AlignVCenter;
  }
  painter.setPen(style_.titleColour());
  painter.setFont(font());
  const QString shown = QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, titleBox.width());
  painter.drawText(titleBox, placed | Qt::TextSingleLine, shown);
}

bool QovButton::hitButton(const QPoint& position) const {
  // A QPoint names a pixel's corner; adding half a pixel tests its centre.
  return roundedBoxContains(QRectF(rect()), radius, QPointF(position) + QPointF(0.5, 0.5));
}

}  // namespace QovVovividir
