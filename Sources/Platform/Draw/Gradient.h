#pragma once

#include <utility>
#include <vector>

#include "Platform/Draw/Color.h"
#include "Platform/Draw/Geometry.h"

namespace Platform {

struct GradientStop {
  double offset = 0;
  Color color;
};

// A colour gradient, extended beyond both ends with its end colours. A linear gradient runs from
// `start` to `end`; a radial one between two circles around `start`, from `startRadius` to
// `endRadius`. Stops are used in the order given.
struct Gradient {
  enum class Shape { linear, radial };

  Shape shape = Shape::linear;
  Point start;
  Point end;
  double startRadius = 0;
  double endRadius = 0;
  std::vector<GradientStop> stops;

  static Gradient linear(Point from, Point to, std::vector<GradientStop> stops) {
    return {Shape::linear, from, to, 0, 0, std::move(stops)};
  }
  static Gradient radial(Point centre, double fromRadius, double toRadius,
                         std::vector<GradientStop> stops) {
    return {Shape::radial, centre, centre, fromRadius, toRadius, std::move(stops)};
  }
};

}  // namespace Platform
