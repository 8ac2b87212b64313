#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace QovVovividir {

// A card's rounded edge over whatever its parts draw: the corners outside the box of `radius`
// in `outside`, then the 1 pt edge inside the box in `edge`. The corners are drawn once for
// each radius, colour pair and whole pixel ratio and copied; the straight sides are plain
// rectangles. Main queue only.
void paintCardEdge(QPainter& painter, const QRect& box, double radius, const QColor& outside,
                   const QColor& edge);

}  // namespace QovVovividir
