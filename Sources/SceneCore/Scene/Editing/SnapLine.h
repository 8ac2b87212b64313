#pragma once

#include <optional>
#include <vector>

#include "SceneCore/Scene/Editing/Guide.h"

namespace SceneCore {

// A line along one axis of the canvas that a moved or resized box edge snaps to.
struct SnapLine {
  // Canvas pixels from the left (across) or top (down) edge.
  double position;
  Guide::Kind kind;
  // Breaks exact ties of distance: the lower number wins.
  int priority;

  // The seven lines of an axis of that length: both canvas edges, the centre, the two margin
  // lines and the two thirds.
  static std::vector<SnapLine> lines(double length, double margin);

  // The distance to add to every position so that the one nearest to a line lands on it;
  // absent when no position comes within the tolerance of a line. Equal distances go to the
  // line of lower priority number, then to the earlier position, then to the earlier line.
  static std::optional<double> shift(const std::vector<double>& positions,
                                     const std::vector<SnapLine>& lines, double tolerance);

  // A guide for every line that one of the positions lies on, within half a pixel.
  static std::vector<Guide> guides(const std::vector<double>& positions,
                                   const std::vector<SnapLine>& lines, Guide::Axis axis);

  bool operator==(const SnapLine&) const = default;
};

}  // namespace SceneCore
