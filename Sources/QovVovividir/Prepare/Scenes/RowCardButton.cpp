/*
 * Draws a button in the look of a layer row and sizes it from its font and title. The size hint
 * and the painting use the same margins, and the painting and the hit test the same card, so each
 * pair has to change together.
 */
#include "QovVovividir/Prepare/Scenes/RowCardButton.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/LayerRowChrome.h"
#include "QovVovividir/Kit/Text/SymbolTitle.h"

namespace QovVovividir {

namespace {

constexpr int verticalMargin = 8;
constexpr int sideMargin = 12;

}  // namespace

RowCardButton::RowCardButton(std::string_view title, std::string symbol, QWidget* parent)
    : HoverButton(parent), symbol_(std::move(symbol)) {
  setText(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFocusPolicy(Qt::StrongFocus);
}

// Width and height are rounded up before the margins are added, so a fraction cannot clip the
// title: a line of 16.3 gives 17 + 2 * 8 = 33.
QSize RowCardButton::sizeHint() const {
  const QFont font = Theme::body();
  const double line = QFontMetricsF(font).height();
  const double face = symbolTitleWidth(font, text(), symbol_, SymbolPlace::before);
  return {static_cast<int>(std::ceil(face)) + 2 * sideMargin,
          static_cast<int>(std::ceil(line)) + 2 * verticalMargin};
}

// The button may be squeezed to its two side margins, 24 wide, but keeps its full height.
QSize RowCardButton::minimumSizeHint() const { return {2 * sideMargin, sizeHint().height()}; }

void RowCardButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(!isEnabled() ? 0.4 : isDown() ? 0.6 : 1.0);
  const QRectF card(rect());
  paintLayerRowChrome(painter, card, false);
  paintSymbolTitle(painter, card.adjusted(sideMargin, verticalMargin, -sideMargin, -verticalMargin),
                   Theme::body(), text(), symbol_, SymbolPlace::before, Theme::text());
}

bool RowCardButton::hitButton(const QPoint& position) const {
  // The pixel's centre is tested, not its corner: (0, 0) is asked about as (0.5, 0.5).
  return layerRowChromeContains(QRectF(rect()), QPointF(position) + QPointF(0.5, 0.5));
}

}  // namespace QovVovividir
