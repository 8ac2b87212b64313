/*
 * Measures and paints a title with an optional icon before it. contentWidth is the one measure
 * behind the size hints and the centring in paintWords, so the layout and the drawing agree.
 * paintWords serves the widget's own paintEvent and equally a control that passes in its own
 * painter and box.
 */
#include "QovVovividir/After/Parts/ButtonWords.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

#include "QovVovividir/After/Parts/AfterIcon.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

ButtonWords::ButtonWords(QString title, std::optional<std::string> icon, int height,
                         std::optional<int> minWidth, bool fills, std::optional<QColor> colour,
                         QWidget* parent)
    : QWidget(parent),
      title_(std::move(title)),
      icon_(std::move(icon)),
      minWidth_(minWidth),
      fills_(fills),
      colour_(colour) {
  // contentWidth and paintWords both read font(), so the size hints depend on this being set.
  setFont(titleFont(height));
  setAccessibleName(title_);
  // Lets a press on the words reach the widget under them.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setSizePolicy(fills_ ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont ButtonWords::titleFont(int height) {
  return Theme::font(height >= 40 ? 14 : 13, Theme::Weight::semibold);
}

double ButtonWords::contentWidth() const {
  const double title = QFontMetricsF(font()).horizontalAdvance(title_);
  return icon_ ? iconSide + iconGap + title : title;
}

void ButtonWords::paintWords(QPainter& painter, const QRectF& box, const QColor& otherwise) const {
  const QColor colour = colour_.value_or(otherwise);
  // With a 60 pt title and an icon the content is 16 + 8 + 60 = 84. In a box 100 wide from 0 the
  // icon starts at 8 and the title at 32. In a box 50 wide everything starts at 0 and the title is
  // cut to 26.
  const double width = std::min(box.width(), contentWidth());
  double left = box.center().x() - width / 2;
  if (icon_) {
    QRectF square(0, 0, iconSide, iconSide);
    square.moveCenter(QPointF(left + iconSide / 2.0, box.center().y()));
    AfterIcon::paint(painter, square, *icon_, colour);
    left += iconSide + iconGap;
  }
  // In a box narrower than icon and gap the room left would be negative, so it is held at 0.
  const QRectF line(left, box.top(), std::max(0.0, box.center().x() + width / 2 - left),
                    box.height());
  const QString shown = QFontMetricsF(font()).elidedText(title_, Qt::ElideRight, line.width());
  painter.save();
  painter.setPen(colour);
  painter.setFont(font());
  painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
  painter.restore();
}

QSize ButtonWords::sizeHint() const {
  // Rounded up, as a width cut down by a fraction of a point would elide the title.
  const int content = static_cast<int>(std::ceil(contentWidth()));
  const int line = static_cast<int>(std::ceil(QFontMetricsF(font()).height()));
  return {std::max(content, minWidth_.value_or(0)), std::max(line, icon_ ? iconSide : 0)};
}

// Only words that fill may be narrowed below their content, down to their minimum.
QSize ButtonWords::minimumSizeHint() const {
  if (!fills_) return sizeHint();
  return {minWidth_.value_or(0), sizeHint().height()};
}

void ButtonWords::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintWords(painter, QRectF(rect()), palette().color(foregroundRole()));
}

}  // namespace QovVovividir
