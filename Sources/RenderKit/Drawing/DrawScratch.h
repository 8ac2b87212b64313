#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Platform/Media/PixelBuffer.h"
#include "Platform/RealTime/KeptStorage.h"
#include "RenderKit/Drawing/Occlusion.h"
#include "RenderKit/Drawing/PremultipliedRows.h"
#include "RenderKit/Drawing/QuadGeometry.h"
#include "RenderKit/Drawing/RowResampler.h"

namespace RenderKit {

// The working memory of drawing, owned by whoever draws (a render target, a thumbnail worker)
// and passed to every draw it makes; kept between draws, it only grows, so an owner that keeps
// drawing pictures of one size allocates nothing after its first draw. One scratch serves one
// draw at a time.
struct DrawScratch {
  // Two resamplers, for a destination that needs two source planes at each pixel.
  RowResampler first;
  RowResampler second;
  // Their results for one destination row, 7 fraction bits.
  std::vector<std::uint16_t> firstSamples;
  std::vector<std::uint16_t> secondSamples;
  // Per destination chroma column: the share of its luma columns a quad covers, 0 … 256.
  std::vector<std::uint16_t> coverage;
  // Per destination column: the source position sampled (floating-point drawing).
  std::vector<double> positions;
  std::vector<float> shares;
  PremultipliedRows converted;
  // The side being drawn: where each of its quads lands, and what they paint over completely.
  std::vector<std::optional<QuadGeometry>> geometries;
  Occlusion occlusion;
  // The dissolving side's picture.
  Platform::PixelBuffer::Ref side;

  // The source position sampled at the centre of each destination pixel the axis draws, in
  // `positions` (floating-point drawing samples each pixel on its own).
  const double* pixelCentreSources(const QuadGeometry::Axis& across);
};

// Room for `size` values, kept when it is already there.
template <class T>
T* room(std::vector<T>& values, std::size_t size) {
  Platform::growTo(values, size);
  return values.data();
}

}  // namespace RenderKit
