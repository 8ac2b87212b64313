/*
 * Works out the light squares of a checkerboard and draws them over a darker ground. The squares
 * come in the area's own coordinates, so the painter clips and fills first and only then moves its
 * origin to the area's corner.
 */
#include "QovVovividir/Kit/Look/Checkerboard.h"

#include <QColor>
#include <QPainter>

#include <cmath>

#include "Platform/Base/Precondition.h"

namespace QovVovividir {

std::vector<QRectF> checkerSquares(double width, double height, double cell) {
  TESSARY_PRECONDITION(cell > 0 && std::isfinite(cell), "checkerboard cell must be above zero");
  TESSARY_PRECONDITION(std::isfinite(width) && std::isfinite(height) && width >= 0 && height >= 0,
                       "checkerboard area must be finite and not negative");
  const auto rows = static_cast<long>(std::floor(height / cell));
  const auto columns = static_cast<long>(std::floor(width / cell));
  std::vector<QRectF> squares;
  for (long row = 0; row <= rows; ++row) {
    // Starting at row % 2 and stepping by two keeps row + column even. A 20 by 10 area with cells
    // of 10 gives (0, 0) and (20, 0) in row 0 and (10, 10) in row 1; the last two lie past the
    // edge and are clipped away when painted.
    for (long column = row % 2; column <= columns; column += 2) {
      squares.emplace_back(cell * static_cast<double>(column), cell * static_cast<double>(row),
                           cell, cell);
    }
  }
  return squares;
}

void paintCheckerboard(QPainter& painter, const QRectF& area, double cell) {
  painter.save();
  painter.setClipRect(area, Qt::IntersectClip);
  painter.fillRect(area, QColor(42, 42, 46));
  painter.translate(area.topLeft());
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(58, 58, 64));
  const std::vector<QRectF> squares = checkerSquares(area.width(), area.height(), cell);
  painter.drawRects(squares.data(), static_cast<int>(squares.size()));
  painter.restore();
}

}  // namespace QovVovividir
