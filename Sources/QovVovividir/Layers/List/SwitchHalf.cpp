/*
 * Draws one checkable half of a switch, with a filled box behind the title when checked. The size
 * hint and the painting measure the same line of text in the same font, so a title within the
 * width limit is shown whole at the hinted size and cut with an ellipsis when there is less room.
 */
#include "QovVovividir/Layers/List/SwitchHalf.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/FittedLine.h"

namespace QovVovividir {

namespace {

constexpr int padding = 12;
constexpr double radius = 6;
// A long scene name gives way to the header's other controls beyond this width of title.
constexpr double widestTitle = 220;
constexpr double narrowestTitle = 40;

}  // namespace

SwitchHalf::SwitchHalf(const QString& objectName, QWidget* parent) : HoverButton(parent) {
  setObjectName(objectName);
  setCheckable(true);
  setFont(Theme::body());
  setFixedHeight(height);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setFocusPolicy(Qt::NoFocus);
}

QSize SwitchHalf::sizeHint() const {
  const double title = QFontMetricsF(font()).horizontalAdvance(lineText(text()));
  // Rounded up so that a fraction of a pixel does not cut the title: 100.3 gives 101 + 24 = 125,
  // while 300 is held to 220 + 24 = 244.
  return {static_cast<int>(std::ceil(std::min(title, widestTitle))) + 2 * padding, height};
}

QSize SwitchHalf::minimumSizeHint() const {
  // A long title may shrink to 40 + 24 = 64. A title narrower than 40 keeps its hint as the
  // minimum, so the minimum never exceeds the hint.
  return {std::min(sizeHint().width(), static_cast<int>(narrowestTitle) + 2 * padding), height};
}

void SwitchHalf::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  if (isChecked()) paintRoundedBox(painter, box, radius, Theme::hover());
  // The same padding that sizeHint adds is taken off here, which leaves the title its measured
  // width.
  const QRectF titleBox = box.adjusted(padding, 0, -padding, 0);
  painter.setPen(isChecked() ? Theme::text() : Theme::secondaryText());
  painter.setFont(font());
  const QString shown =
      QFontMetricsF(font()).elidedText(lineText(text()), Qt::ElideRight, titleBox.width());
  painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

}  // namespace QovVovividir
