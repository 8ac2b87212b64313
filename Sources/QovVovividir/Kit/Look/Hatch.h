#pragma once

#include <vector>

#include <QColor>
#include <QLineF>
#include <QRectF>

class QPainter;

namespace QovVovividir {

// The lines of the hatch over a w × h area (its own coordinates): from x = −h while x < w, a
// line rising at 45° from (x, h) to (x + h, 0), every `spacing` (above zero); starting one height
// to the left covers the bottom-left corner.
std::vector<QLineF> hatchLines(double width, double height, double spacing);

// The pattern that stands for an empty picture area: the panel colour with the hatch lines
// stroked over it, 1 pt wide, cut at the area's edges.
void paintHatch(QPainter& painter, const QRectF& area, double spacing, const QColor& colour);

}  // namespace QovVovividir
