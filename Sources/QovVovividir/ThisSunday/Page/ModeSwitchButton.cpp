/*
 * Draws a button's symbol and title itself instead of leaving them to a style. `sizeHint` measures
 * with the same font, text and symbol place that `paintEvent` draws with, so a change to one needs
 * the same change in the other.
 */
#include "QovVovividir/ThisSunday/Page/ModeSwitchButton.h"

#include <QPainter>

#include <cmath>
#include <utility>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SymbolTitle.h"

namespace QovVovividir {

namespace {

constexpr double padding = 12;
constexpr int buttonHeight = 30;
constexpr double radius = 6;

}  // namespace

ModeSwitchButton::ModeSwitchButton(const QString& title, std::string symbol, QWidget* parent)
    : HoverButton(parent), symbol_(std::move(symbol)) {
  setText(title);
  setCursor(Qt::PointingHandCursor);
}

// The chosen state changes colours and the box but not the size, so a repaint is enough and no new
// layout is asked for.
void ModeSwitchButton::setChosen(bool chosen) {
  if (chosen == chosen_) return;
  chosen_ = chosen;
  update();
}

// Rounded up so that no fraction of the face is lost: a face 80.3 wide gives 80.3 + 24 = 104.3,
// hence 105.
QSize ModeSwitchButton::sizeHint() const {
  const double face = symbolTitleWidth(Theme::controlTitle(), text(), symbol_, SymbolPlace::before);
  return {static_cast<int>(std::ceil(face + 2 * padding)), buttonHeight};
}

void ModeSwitchButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  if (chosen_) paintRoundedBox(painter, box, radius, Theme::hover());
  paintSymbolTitle(painter, box.adjusted(padding, 0, -padding, 0), Theme::controlTitle(), text(),
                   symbol_, SymbolPlace::before, chosen_ ? Theme::text() : Theme::secondaryText());
}

}  // namespace QovVovividir
