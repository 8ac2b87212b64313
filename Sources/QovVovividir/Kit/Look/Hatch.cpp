/*
 * Computes evenly spaced slanting lines and strokes them over a filled ground. The clip and the
 * fill use the area's place in the painter's coordinates, while the lines are relative to the
 * area, so the origin moves only after those two.
 */
#include "QovVovividir/Kit/Look/Hatch.h"

#include <QPainter>
#include <QPen>

#include <cmath>

#include "Platform/Base/Precondition.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

std::vector<QLineF> hatchLines(double width, double height, double spacing) {
  TESSARY_PRECONDITION(spacing > 0 && std::isfinite(spacing), "hatch spacing must be above zero");
  TESSARY_PRECONDITION(std::isfinite(width) && std::isfinite(height), "hatch area must be finite");
  std::vector<QLineF> lines;
  // Counted rather than summed, so a spacing too small for the area's size cannot stall.
  for (long index = 0;; ++index) {
    // For a 20 by 10 area with spacing 10, x runs -10, 0, 10 and stops at 20, giving three lines.
    // An area of no width and no height gives none.
    const double x = -height + spacing * static_cast<double>(index);
    if (!(x < width)) break;
    lines.emplace_back(x, height, x + height, 0);
  }
  return lines;
}

void paintHatch(QPainter& painter, const QRectF& area, double spacing, const QColor& colour) {
  painter.save();
  painter.setClipRect(area, Qt::IntersectClip);
  painter.fillRect(area, Theme::panel());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colour, 1));
  painter.translate(area.topLeft());
  const std::vector<QLineF> lines = hatchLines(area.width(), area.height(), spacing);
  painter.drawLines(lines.data(), static_cast<int>(lines.size()));
  painter.restore();
}

}  // namespace QovVovividir
