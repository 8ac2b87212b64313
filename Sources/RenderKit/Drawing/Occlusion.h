#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/Media/PixelBuffer.h"
#include "RenderKit/Drawing/Quad.h"
#include "RenderKit/Drawing/QuadGeometry.h"

namespace RenderKit {

// The parts of one side's picture that a quad paints over completely: an opaque '420v'
// picture at full opacity, not keyed, writes every luma pixel it covers and every chroma
// sample whose whole block it covers without reading what was there. Nothing drawn beneath
// those parts (the background, quads lower in the list) can show, so it is neither sampled
// nor written.
class Occlusion {
 public:
  // Columns [first, end) of one row.
  struct Span {
    std::int64_t first;
    std::int64_t end;
  };
  // The most spans a row is cut into; occluders beyond that are left out (which only means
  // drawing more than needed).
  static constexpr int most = 8;
  struct Spans {
    Span at[most];
    int count = 0;
  };

  enum class Plane { luma, chroma };

  // Forgets the previous side's quads; `picture` is the destination.
  void start(const Platform::PixelBuffer& picture);
  // Quad `index` (in drawing order) lands at `geometry`; it occludes what lies beneath when it
  // paints over completely.
  void add(std::size_t index, const Quad& quad, const QuadGeometry& geometry);

  // What of columns [first, end) of `row` the quads drawn after `index` leave visible (every
  // quad's when `index` is `beneathAll`).
  Spans visible(std::size_t index, Plane plane, std::int64_t row, std::int64_t first,
                std::int64_t end) const;
  // Whether the quads drawn after `index` hide all of `geometry`.
  bool hides(std::size_t index, const QuadGeometry& geometry) const;

  static constexpr std::size_t beneathAll = static_cast<std::size_t>(-1);

 private:
  struct Area {
    std::int64_t left;
    std::int64_t right;
    std::int64_t top;
    std::int64_t bottom;
  };
  struct Occluder {
    std::size_t index;
    Area luma;
    Area chroma;  // the blocks covered whole
  };

  bool above(const Occluder& occluder, std::size_t index) const {
    return index == beneathAll || occluder.index > index;
  }

  std::vector<Occluder> occluders_;
  std::int64_t width_ = 0;
  std::int64_t height_ = 0;
  bool video_ = false;
};

// What the quads above quad `index` leave of it.
struct Uncovered {
  const Occlusion& occlusion;
  std::size_t index;

  Occlusion::Spans luma(std::int64_t row, std::int64_t first, std::int64_t end) const {
    return occlusion.visible(index, Occlusion::Plane::luma, row, first, end);
  }
  Occlusion::Spans chroma(std::int64_t row, std::int64_t first, std::int64_t end) const {
    return occlusion.visible(index, Occlusion::Plane::chroma, row, first, end);
  }
};

}  // namespace RenderKit
