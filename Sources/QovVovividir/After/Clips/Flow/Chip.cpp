/*
 * Measures and paints a capsule from one set of constants, so that the width sizeHint reserves is
 * just what paintEvent fills.
 */
#include "QovVovividir/After/Clips/Flow/Chip.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <utility>

#include "QovVovividir/After/Parts/AfterIcon.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr int inset = 8;
constexpr int iconSide = 12;
constexpr int iconGap = 6;

}  // namespace

Chip::Chip(QString title, std::optional<std::string> icon, QColor text, QColor fill,
           QWidget* parent)
    : QWidget(parent), title_(std::move(title)), icon_(std::move(icon)), text_(text), fill_(fill) {
  // Set before the size is fixed: sizeHint measures in the widget's own font, so the default font
  // would give a wrong width.
  setFont(Theme::font(12, Theme::Weight::semibold));
  setAccessibleName(title_);
  setFixedSize(sizeHint());
}

QSize Chip::sizeHint() const {
  const double title = QFontMetricsF(font()).horizontalAdvance(title_);
  // An icon and a title 40.3 wide take 12 + 6 + 40.3 = 58.3, rounded up to 59 so the title keeps
  // its last fraction, and with both insets 75.
  const double content = icon_ ? iconSide + iconGap + title : title;
  return {static_cast<int>(std::ceil(content)) + 2 * inset, fixedHeight};
}

void Chip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  paintRoundedBox(painter, box, box.height() / 2, fill_);
  QRectF line = box.adjusted(inset, 0, -inset, 0);
  if (icon_) {
    const QRectF square(line.left(), box.center().y() - iconSide / 2.0, iconSide, iconSide);
    AfterIcon::paint(painter, square, *icon_, text_);
    line.setLeft(square.right() + iconGap);
  }
  painter.setPen(text_);
  painter.setFont(font());
  painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title_);
}

}  // namespace QovVovividir
