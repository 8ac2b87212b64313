/*
 * Draws a filled circle with a ring and takes clicks only within that circle. Being the current
 * colour is state set from outside through setCurrent(), which repaints only on a change; a click
 * just runs the function given at construction.
 */
#include "QovVovividir/Prepare/HoldingSlide/WordColourSwatch.h"

#include <QPainter>
#include <QPainterPath>

#include <string_view>
#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

WordColourSwatch::WordColourSwatch(Studio::WordColour colour, std::function<void()> choose,
                                   QWidget* parent)
    : QAbstractButton(parent), colour_(colour) {
  const std::string_view name = Studio::rawValue(colour);
  const QString title = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  setFixedSize(20, 20);
  setToolTip(title);
  setAccessibleName(title);
  setObjectName(QStringLiteral("holding.words.colour.") + title.toLower());
  setCursor(Qt::PointingHandCursor);
  // The function moves into the connection and lives as long as the swatch; it must not be empty,
  // since calling an empty std::function throws.
  connect(this, &QAbstractButton::clicked, this, [choose = std::move(choose)] { choose(); });
}

void WordColourSwatch::setCurrent(bool current) {
  if (current == current_) return;
  current_ = current;
  update();
}

void WordColourSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const Studio::WordColourRGB rgb = Studio::rgb(colour_);
  const QRectF circle(0, 0, 20, 20);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgbF(static_cast<float>(rgb.red), static_cast<float>(rgb.green),
                                    static_cast<float>(rgb.blue)));
  painter.drawEllipse(circle);
  // The ring lies inside the circle's edge, so the pen runs half its width in.
  const double width = current_ ? 2 : 1;
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(current_ ? Theme::selection() : Theme::hairline(), width));
  // A pen is centred on its path. At width 2 the path runs from 1 to 19, so the stroke covers the
  // outer 2 units and is not cut off at the widget's edge.
  painter.drawEllipse(circle.adjusted(width / 2, width / 2, -width / 2, -width / 2));
}

// The square's corners do not count: (0, 0) lies about 14 from the centre, beyond the radius of
// 10.
bool WordColourSwatch::hitButton(const QPoint& position) const {
  QPainterPath circle;
  circle.addEllipse(QRectF(rect()));
  return circle.contains(position);
}

}  // namespace QovVovividir
