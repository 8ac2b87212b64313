/*
 * Works out the source position under each destination column's centre, in storage that is reused
 * from draw to draw.
 */
#include "RenderKit/Drawing/DrawScratch.h"

namespace RenderKit {

const double* DrawScratch::pixelCentreSources(const QuadGeometry::Axis& across) {
  const std::int64_t count = across.end - across.first;
  double* sources = room(positions, static_cast<std::size_t>(count));
  for (std::int64_t k = 0; k < count; ++k) {
    sources[k] = across.source(static_cast<double>(across.first + k) + 0.5);
  }
  return sources;
}

}  // namespace RenderKit
