/*
 * Fills a menu whose entries each call the editor, and paints the button itself in place of the
 * style's drawing. sizeHint() and paintEvent() build on the same inset, symbol side and gap, so a
 * change to the layout of one has to be made in the other.
 */
#include "QovVovividir/Prepare/LayoutMenuButton.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <optional>

#include "QovVovividir/Components/RowMenu.h"
#include "QovVovividir/Components/Symbols.h"
#include "QovVovividir/Components/Theme.h"
#include "Studio/Layers/StackEditor.h"

namespace QovVovividir {

namespace {

constexpr int inset = 4;
constexpr int symbolSide = 16;
constexpr int gap = 6;

}  // namespace

LayoutMenuButton::LayoutMenuButton(Studio::StackEditor& editor, QWidget* parent)
    : QToolButton(parent), menu_(new RowMenu(this)) {
  setText(QStringLiteral("Layout"));
  setFont(Theme::body());
  setPopupMode(QToolButton::InstantPopup);
  // An auto-raise tool button repaints as the pointer enters and leaves, which keeps the hover
  // fill in paintEvent() current.
  setAutoRaise(true);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  using SceneCore::Layout;
  // The layout is captured by value, as the parameter is gone once arrange returns; the editor is
  // captured by reference.
  const auto arrange = [&editor](Layout layout) {
    return [&editor, layout] { editor.layout(layout); };
  };
  menu_->addRowAction({"Full screen", std::nullopt, arrange(Layout::fullScreen)});
  menu_->addRowAction({"Picture in picture", std::nullopt, arrange(Layout::pictureInPicture)});
  menu_->addRowAction({"Side by side", std::nullopt, arrange(Layout::sideBySide)});
  menu_->addRowAction({"Speaker with slides", std::nullopt, arrange(Layout::speakerWithSlides)});
  setMenu(menu_);
}

QSize LayoutMenuButton::sizeHint() const {
  const QFontMetrics metrics(font());
  // With text 40 wide and 20 high this is 4 + 16 + 6 + 40 + 4 = 70 by 20 + 8 = 28.
  return {inset + symbolSide + gap + metrics.horizontalAdvance(text()) + inset,
          std::max(symbolSide, metrics.height()) + 2 * inset};
}

void LayoutMenuButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (underMouse() && isEnabled()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::hover());
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
  }
  const QColor colour = isEnabled() ? Theme::text() : Theme::tertiaryText();
  const QRectF symbol(inset, (height() - symbolSide) / 2.0, symbolSide, symbolSide);
  Symbols::paint(painter, symbol, "rectangle.split.2x1", colour);
  painter.setPen(colour);
  // The text starts at 4 + 16 + 6 = 26, just past the symbol and the gap.
  painter.drawText(rect().adjusted(inset + symbolSide + gap, 0, -inset, 0),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

}  // namespace QovVovividir
