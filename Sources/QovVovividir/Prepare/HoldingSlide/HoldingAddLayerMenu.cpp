/*
 * Draws a tool button as a card with a symbol and a title, and opens a menu of the given entries
 * when pressed. Size, painting and hit testing are all replaced to fit that card.
 */
#include "QovVovividir/Prepare/HoldingSlide/HoldingAddLayerMenu.h"

#include <QPainter>

#include <cmath>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/LayerRowChrome.h"
#include "QovVovividir/Kit/Rows/RowMenu.h"
#include "QovVovividir/Kit/Text/SymbolTitle.h"

namespace QovVovividir {

namespace {

constexpr int sideMargin = 12;
constexpr const char* symbol = "plus";

}  // namespace

HoldingAddLayerMenu::HoldingAddLayerMenu(const std::vector<RowAction>& entries, QWidget* parent)
    : QToolButton(parent), menu_(new RowMenu(this)) {
  setText(QStringLiteral("Add layer"));
  setFont(Theme::body());
  // The menu opens on the press itself, without a delay.
  setPopupMode(QToolButton::InstantPopup);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  for (const RowAction& entry : entries) menu_->addRowAction(entry);
  setMenu(menu_);
}

QSize HoldingAddLayerMenu::sizeHint() const {
  const double face = symbolTitleWidth(font(), text(), symbol, SymbolPlace::before);
  // Rounded up so the title is never short of room: a face 70.2 wide gives 71 + 24 = 95.
  return {static_cast<int>(std::ceil(face)) + 2 * sideMargin, height};
}

void HoldingAddLayerMenu::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Disabled comes first, so a disabled button is drawn at 0.4 even while down.
  painter.setOpacity(!isEnabled() ? 0.4 : isDown() ? 0.6 : 1.0);
  const QRectF card(rect());
  paintLayerRowChrome(painter, card, false);
  // Takes off the same side margins that sizeHint() added, which leaves the title its measured
  // width.
  paintSymbolTitle(painter, card.adjusted(sideMargin, 0, -sideMargin, 0), font(), text(), symbol,
                   SymbolPlace::before, Theme::text());
}

bool HoldingAddLayerMenu::hitButton(const QPoint& position) const {
  return layerRowChromeContains(QRectF(rect()), QPointF(position) + QPointF(0.5, 0.5));
}

}  // namespace QovVovividir
