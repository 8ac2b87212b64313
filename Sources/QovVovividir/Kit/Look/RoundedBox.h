#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace QovVovividir {

// The kit's rounded box: the shape filled, then, when a border colour is given, its 1 pt border
// drawn inside the edge (the shape inset by half a point and stroked).
void paintRoundedBox(QPainter& painter, const QRectF& box, double radius, const QColor& fill,
                     const QColor& border = Qt::transparent);

// The same box, drawn once for each size, radius, pair of colours and pixel ratio and copied
// after: for a box that every row of a list paints alike. Where the painter is scaled or
// rotated, or the box or the painter's offset falls between pixels, or the painter composes
// other than over, it is painted as `paintRoundedBox` paints it.
void paintRepeatedRoundedBox(QPainter& painter, const QRectF& box, double radius,
                             const QColor& fill, const QColor& border = Qt::transparent);

// The border alone: `width` wide inside the box's edge, its outer corners of `radius`. Filled
// as the ring between the edge and the edge inset by `width`, which is the same shape a stroke
// inside the edge covers, at a fraction of a stroke's cost.
void paintRoundedBorder(QPainter& painter, const QRectF& box, double radius, const QColor& colour,
                        double width);

// A box's path, for hit tests that follow the rounded corners.
bool roundedBoxContains(const QRectF& box, double radius, const QPointF& point);

}  // namespace QovVovividir
