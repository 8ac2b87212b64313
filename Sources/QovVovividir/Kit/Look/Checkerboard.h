#pragma once

#include <vector>

#include <QRectF>

class QPainter;

namespace QovVovividir {

// The light squares of a checkerboard of `cell` (above zero) over a w × h area (its own
// coordinates): rows 0 through ⌊h ÷ cell⌋ and columns 0 through ⌊w ÷ cell⌋, where the row and
// column numbers add up to an even number; the top-left square is light, the last ones may pass
// the edge.
std::vector<QRectF> checkerSquares(double width, double height, double cell);

// The grey checkerboard that shows through the transparent parts of a graphic, cut at the
// area's edges.
void paintCheckerboard(QPainter& painter, const QRectF& area, double cell);

}  // namespace QovVovividir
