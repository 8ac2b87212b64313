/*
 * Paints a faint rounded fill and a dashed outline, both in the theme's selection colour, and
 * computes them from the widget's current size at every paint.
 */
#include "QovVovividir/Kit/Reorder/DropPlaceholder.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr double corner = 8;
constexpr double line = 1.5;
constexpr double dash = 5;
constexpr double dashGap = 4;

QColor selectionAt(double opacity) {
  QColor colour = Theme::selection();
  colour.setAlphaF(static_cast<float>(opacity));
  return colour;
}

QPainterPath rounded(const QRectF& box, double radius) {
  QPainterPath shape;
  shape.addRoundedRect(box, radius, radius);
  return shape;
}

}  // namespace

DropPlaceholder::DropPlaceholder(const QString& space, QWidget* parent) : QWidget(parent) {
  setObjectName(space + QStringLiteral(".dropplace"));
  setAccessibleName(QStringLiteral("Drop here"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void DropPlaceholder::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect());
  painter.fillPath(rounded(box, corner), selectionAt(0.06));
  // The outline lies inside the shape; Qt measures dashes in line widths.
  QPen outline(selectionAt(0.8), line);
  // In widths of the 1.5 line, a dash of 5 is about 3.33 and a gap of 4 about 2.67.
  outline.setDashPattern({dash / line, dashGap / line});
  outline.setMiterLimit(10);
  // A stroke is centred on its path, so the path moves in by 0.75 and its radius drops to 7.25.
  // The outer edge then follows the fill's edge, and the widget's bounds cut nothing off.
  const double inset = line / 2;
  painter.strokePath(rounded(box.adjusted(inset, inset, -inset, -inset), corner - inset), outline);
}

}  // namespace QovVovividir
