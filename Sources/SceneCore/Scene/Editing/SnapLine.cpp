/*
 * Computes snapping along one axis in three separate steps: building the candidate lines, finding
 * the shift that brings a position onto one, and listing the lines the positions then lie on. The
 * functions keep no state, so lines and shifted positions pass between them as arguments.
 */
#include "SceneCore/Scene/Editing/SnapLine.h"

#include <cmath>

namespace SceneCore {

std::vector<SnapLine> SnapLine::lines(double length, double margin) {
  using Kind = Guide::Kind;
  // For length 1920 and margin 48 the positions are 0, 1920, 960, 48, 1872, 640 and 1280.
  return {
      {0, Kind::canvasEdge, 1},
      {length, Kind::canvasEdge, 1},
      {length / 2, Kind::centre, 2},
      {margin, Kind::margin, 3},
      {length - margin, Kind::margin, 3},
      {length / 3, Kind::third, 4},
      {(length + length) / 3, Kind::third, 4},
  };
}

std::optional<double> SnapLine::shift(const std::vector<double>& positions,
                                      const std::vector<SnapLine>& lines, double tolerance) {
  std::optional<double> best;
  int bestPriority = 0;
  for (const double position : positions) {
    for (const SnapLine& line : lines) {
      const double distance = line.position - position;
      // Written as a negated test so that a NaN distance is skipped too; a distance equal to the
      // tolerance still snaps.
      if (!(std::abs(distance) <= tolerance)) continue;
      const bool better = !best || std::abs(distance) < std::abs(*best) ||
                          (std::abs(distance) == std::abs(*best) && line.priority < bestPriority);
      if (better) {
        best = distance;
        bestPriority = line.priority;
      }
    }
  }
  return best;
}

std::vector<Guide> SnapLine::guides(const std::vector<double>& positions,
                                    const std::vector<SnapLine>& lines, Guide::Axis axis) {
  std::vector<Guide> guides;
  for (const SnapLine& line : lines) {
    for (const double position : positions) {
      if (std::abs(position - line.position) <= 0.5) {
        guides.push_back({axis, line.position, line.kind});
        // One position is enough: a line gives at most one guide.
        break;
      }
    }
  }
  return guides;
}

}  // namespace SceneCore
