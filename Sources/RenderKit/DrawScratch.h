#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Media/PixelBuffer.h"
#include "RenderKit/QuadGeometry.h"

namespace RenderKit {

// The working memory of the drawing backend on one thread, kept between draws: it only grows,
// so a thread that keeps drawing pictures of one size allocates nothing after its first draw.
struct DrawScratch {
  // One destination column's or row's sample: the source tap and, for a chroma sample, how
  // much of its two luma columns (or rows) the quad covers.
  struct Sample {
    QuadGeometry::Tap tap;
    float coverage;
    // The source position, in the source's luma pixels.
    double position;
  };

  // Source rows blended vertically, 8 fraction bits.
  std::vector<std::uint16_t> blended;
  // Per destination column: the first source pixel (relative to the row blended) and the
  // weight of the second, 8 fraction bits.
  std::vector<std::int32_t> columns;
  std::vector<std::uint16_t> weights;
  std::vector<std::uint16_t> coverage;
  std::vector<Sample> samples;
  // The dissolving side's picture.
  Platform::PixelBuffer::Ref side;

  // The calling thread's scratch.
  static DrawScratch& ofThisThread();
};

}  // namespace RenderKit
