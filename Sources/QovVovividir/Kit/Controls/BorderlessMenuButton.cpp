/*
 * Shows a flat tool button that paints its own symbol and title and leaves opening the menu to
 * QToolButton. The menu is made once, in the constructor, and setEntries refills that same object.
 * The size hint and the painting share the constants below, so the title fits at the hinted size.
 */
#include "QovVovividir/Kit/Controls/BorderlessMenuButton.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <utility>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/RowMenu.h"

namespace QovVovividir {

namespace {

constexpr int inset = 4;
constexpr int symbolSide = 16;
constexpr int gap = 6;

}  // namespace

BorderlessMenuButton::BorderlessMenuButton(const QString& title, std::string symbol,
                                           QWidget* parent)
    : QToolButton(parent), symbol_(std::move(symbol)), menu_(new RowMenu(this)) {
  setText(title);
  setFont(Theme::body());
  // The menu opens on the press itself, with no delay and no separate arrow part.
  setPopupMode(QToolButton::InstantPopup);
  setAutoRaise(true);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setMenu(menu_);
}

void BorderlessMenuButton::setEntries(const std::vector<RowAction>& entries) {
  menu_->setRowActions(entries);
}

QSize BorderlessMenuButton::sizeHint() const {
  const QFontMetrics metrics(font());
  // A title 60 wide gives 4 + 16 + 6 + 60 + 4 = 90. The height follows the taller of symbol and
  // font, plus 8.
  return {inset + symbolSide + gap + metrics.horizontalAdvance(text()) + inset,
          std::max(symbolSide, metrics.height()) + 2 * inset};
}

// The base class's painting is not called, so the style adds no frame or menu arrow of its own.
void BorderlessMenuButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (underMouse() && isEnabled()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::hover());
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
  }
  const QColor colour = isEnabled() ? Theme::text() : Theme::tertiaryText();
  // Dividing by 2.0 keeps the half pixel when the heights differ by an odd number.
  const QRectF symbol(inset, (height() - symbolSide) / 2.0, symbolSide, symbolSide);
  Symbols::paint(painter, symbol, symbol_, colour);
  painter.setPen(colour);
  painter.drawText(rect().adjusted(inset + symbolSide + gap, 0, -inset, 0),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

}  // namespace QovVovividir
