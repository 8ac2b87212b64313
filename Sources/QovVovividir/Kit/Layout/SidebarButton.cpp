/*
 * Sizes and paints a one-line button with a symbol before its title, and adds the Return and Enter
 * keys to those that press it. The size hint and the painting use the same constants, so at the
 * hinted width the title has exactly its natural width. The selected flag changes only in
 * setSelected, which asks for a repaint; paintEvent then takes the background and colours from it.
 */
#include "QovVovividir/Kit/Layout/SidebarButton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/FittedLine.h"

namespace QovVovividir {

namespace {

constexpr int padding = 12;
constexpr int symbolSize = 16;
constexpr int symbolGap = 8;
constexpr int leastHeight = 36;

}  // namespace

SidebarButton::SidebarButton(std::string symbol, const QString& title, QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol)) {
  setText(title);
  setAccessibleName(title);
  setFont(Theme::controlTitle());
  // Reached by Tab as the platform's plain buttons are, not focused by a click.
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

void SidebarButton::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  update();
}

QSize SidebarButton::sizeHint() const {
  const QFontMetrics metrics(font());
  return {padding + symbolSize + symbolGap + metrics.horizontalAdvance(text()) + padding,
          std::max(leastHeight, metrics.height())};
}

// The least width is the padding alone, 24, so a long title cannot hold the column wide;
// paintEvent fits the title into whatever room is left.
QSize SidebarButton::minimumSizeHint() const { return {2 * padding, sizeHint().height()}; }

void SidebarButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (selected_) {
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(card, Theme::hover());
  }
  const QColor colour = selected_ ? Theme::text() : Theme::secondaryText();
  const QRectF symbolBox(padding, (height() - symbolSize) / 2.0, symbolSize, symbolSize);
  Symbols::paint(painter, symbolBox, symbol_, colour);

  const double left = symbolBox.right() + symbolGap;
  // In a button 240 wide the title starts at 12 + 16 + 8 = 36 and has 240 - 12 - 36 = 192 of room.
  const double room = width() - padding - left;
  const FittedLine line = fitLine(text(), font(), room, 0.8);
  painter.translate(left, height() / 2.0);
  painter.scale(line.scale, line.scale);
  painter.setFont(font());
  painter.setPen(colour);
  // The painter is already scaled, so lengths are divided by the scale to come out right on
  // screen: at 0.8 a button 36 high needs a box 45 tall. The origin sits at mid-height, which
  // keeps a shrunken title centred.
  const double tall = height() / line.scale;
  painter.drawText(QRectF(0, -tall / 2, room / line.scale, tall),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line.text);
}

void SidebarButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

}  // namespace QovVovividir
