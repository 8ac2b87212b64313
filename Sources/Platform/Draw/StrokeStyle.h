#pragma once

#include <vector>

namespace Platform {

// How a path is stroked. Widths and dash lengths are in the user units of the moment of stroking.
struct StrokeStyle {
  enum class Cap { butt, round, square };
  enum class Join { miter, round, bevel };

  double width = 1;
  Cap cap = Cap::butt;
  Join join = Join::miter;
  double miterLimit = 10;
  // Alternating on and off lengths from the start of each subpath; empty for a solid line. A
  // pattern with a negative length or no length at all draws a solid line.
  std::vector<double> dash;
};

}  // namespace Platform
