#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace QovVovividir {

// The kit's rounded box: the shape filled, then, when a border colour is given, its 1 pt border
// drawn inside the edge (the shape inset by half a point and stroked).
void paintRoundedBox(QPainter& painter, const QRectF& box, double radius, const QColor& fill,
                     const QColor& border = Qt::transparent);

// A box's path, for hit tests that follow the rounded corners.
bool roundedBoxContains(const QRectF& box, double radius, const QPointF& point);

}  // namespace QovVovividir
