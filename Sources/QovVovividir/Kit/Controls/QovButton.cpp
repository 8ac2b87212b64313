/*
 * Sizes and paints a face of title and symbol inside the box that ButtonFace draws. The hint and
 * faceScale share one measure, symbolTitleWidth, so at its hinted width the face is drawn at full
 * size. Setters that can change the size ask for a new layout; setLeastScale only repaints, since
 * the hint does not depend on it.
 */
#include "QovVovividir/Kit/Controls/QovButton.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "QovVovividir/Kit/Controls/ButtonFace.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SymbolTitle.h"

namespace QovVovividir {

using ButtonFace::padding;

QovButton::QovButton(std::string_view title, QovButtonStyle style, QWidget* parent)
    : HoverButton(parent), style_(style) {
  setText(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  setFont(Theme::controlTitle());
  setFixedHeight(style_.height);
  setSizePolicy(style_.fills ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void QovButton::setSymbol(std::string symbol, bool alone) {
  setSymbol(std::move(symbol), alone ? SymbolPlace::alone : SymbolPlace::before);
}

void QovButton::setSymbol(std::string symbol, SymbolPlace place) {
  if (symbol_ == symbol && symbolPlace_ == place) return;
  symbol_ = std::move(symbol);
  symbolPlace_ = place;
  updateGeometry();
  update();
}

void QovButton::setLeastScale(double least) {
  if (least == leastScale_) return;
  leastScale_ = least;
  update();
}

// With 80 of room for a face 100 wide the scale is 0.8, but a leastScale_ of 0.9 keeps it at 0.9.
// A face without width returns early, which also avoids dividing by zero, and negative room counts
// as none.
double QovButton::faceScale() const {
  const double room = width() - 2 * padding;
  const double needed = symbolTitleWidth(font(), text(), symbol_, symbolPlace_);
  if (needed <= room || needed <= 0) return 1;
  return std::max(leastScale_, std::max(room, 0.0) / needed);
}

void QovButton::setButtonStyle(QovButtonStyle style) {
  if (style == style_) return;
  style_ = style;
  // The constructor's sizing is repeated here because height and stretching both belong to the
  // style.
  setFixedHeight(style_.height);
  setSizePolicy(style_.fills ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
  updateGeometry();
  update();
}

QSize QovButton::sizeHint() const {
  const double label = symbolTitleWidth(font(), text(), symbol_, symbolPlace_);
  return {static_cast<int>(std::ceil(label)) + 2 * padding, style_.height};
}

// A stretching button may be squeezed, its title elided; one of its title's width may not.
QSize QovButton::minimumSizeHint() const {
  return style_.fills ? QSize(2 * padding, style_.height) : sizeHint();
}

void QovButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF box(rect());
  ButtonFace::paintBox(painter, box, style_, hovering(), isDown(), isEnabled());
  QRectF face = box.adjusted(padding, 0, -padding, 0);
  if (const double scale = faceScale(); scale < 1) {
    // Drawn under the scale into a box as much wider, so the face fits where it is cut no more.
    painter.translate(face.center());
    painter.scale(scale, scale);
    // The origin is now the face's centre, so the box starts at minus half its size: 80 wide at
    // scale 0.8 becomes 100 wide from -50, and covers 80 on screen.
    face = QRectF(-face.width() / scale / 2, -face.height() / scale / 2, face.width() / scale,
                  face.height() / scale);
  }
  paintSymbolTitle(painter, face, font(), text(), symbol_, symbolPlace_, style_.titleColour());
}

bool QovButton::hitButton(const QPoint& position) const {
  return ButtonFace::hits(QRectF(rect()), QPointF(position));
}

}  // namespace QovVovividir
