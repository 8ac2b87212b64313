#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "RenderKit/Drawing/Quad.h"

namespace RenderKit {

// Where one quad lands in a destination picture and which source position each destination
// position samples. Destination pixel x covers [x, x + 1) and is drawn when its centre lies in
// the visible rectangle (rect ∩ clip ∩ picture); it samples the source at the position its
// centre maps to, kept at least half a pixel inside the kept part so that the kept part's edge
// pixels repeat outwards, with bilinear weights between the two nearest source pixels.
struct QuadGeometry {
  // One axis: source position u = scale × destination position + offset, clamped to
  // [least, most], in a source `extent` pixels long.
  struct Axis {
    double scale;
    double offset;
    double least;
    double most;
    std::int64_t extent;
    // The destination pixels drawn: [first, end).
    std::int64_t first;
    std::int64_t end;

    // The source position sampled for destination position `at` (a pixel's centre).
    double source(double at) const;
  };

  // The two source pixels of a bilinear sample and the weight of the second.
  struct Tap {
    std::int32_t index;  // the first; the second is index + 1 (the caller pads the row)
    float weight;
  };

  Axis across;
  Axis down;

  // None when the quad draws nothing there: opacity not above 0, no kept area, nothing visible,
  // or a placement that is not a finite number. `scaleX`, `scaleY` take canvas pixels to
  // destination pixels.
  static std::optional<QuadGeometry> of(const Quad& quad, std::int64_t width, std::int64_t height,
                                        double scaleX, double scaleY);
};

// The sample between source pixels for source position `u` (pixel centres at i + 0.5) of a
// row `extent` pixels long: never before the first pixel, and at the last one with weight 0.
QuadGeometry::Tap tapAt(double u, std::int64_t extent);

}  // namespace RenderKit
