#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace QovVovividir {

// A card's rounded box of `radius`, drawn as a grid of cards redraws it over and over: the
// corners are drawn once for each radius, colours and whole pixel ratio and copied, the straight
// parts filled as plain rectangles. The same pixels as the shapes drawn each time. Main queue only.

// The box filled with `fill`; an opaque one is filled at once, not a row at a time.
void paintCardFill(QPainter& painter, const QRect& box, double radius, const QColor& fill);

// The edge over whatever the card's parts draw: the corners outside the box in `outside`, then
// the 1 pt edge inside the box in `edge`.
void paintCardEdge(QPainter& painter, const QRect& box, double radius, const QColor& outside,
                   const QColor& edge);

}  // namespace QovVovividir
