/*
 * Keeps the rectangles that opaque video quads paint over and cuts them out of the rows drawn
 * beneath. A side begins by clearing the list, then adds its quads, and only then are the queries
 * complete. Each rectangle is held in luma pixels and in chroma samples, because a chroma block
 * covered in part still shows what lies below. Missing an occluder costs extra drawing but does
 * not change the picture.
 */
#include "RenderKit/Drawing/Occlusion.h"

#include <algorithm>

#include "Platform/RealTime/KeptStorage.h"

namespace RenderKit {

namespace {

// The chroma samples [first, end) of an axis `size` luma pixels long whose whole block lies in
// luma pixels [first, end).
std::pair<std::int64_t, std::int64_t> wholeBlocks(std::int64_t first, std::int64_t end,
                                                  std::int64_t size) {
  // Luma [3, 9) gives chroma [2, 4), the blocks over pixels 4 to 7. At the picture's end an odd
  // size rounds up: with size 9 the result is [2, 5), as the last block has just one column to
  // cover.
  return {(first + 1) / 2, end >= size ? (size + 1) / 2 : end / 2};
}

// The chroma samples luma pixels [first, end) touch.
std::pair<std::int64_t, std::int64_t> touchedBlocks(std::int64_t first, std::int64_t end,
                                                    std::int64_t size) {
  // Rounds outward instead: luma [3, 9) touches chroma [1, 5).
  return {first / 2, std::min((end + 1) / 2, (size + 1) / 2)};
}

}  // namespace

void Occlusion::start(const Platform::PixelBuffer& picture) {
  occluders_.clear();
  width_ = picture.width();
  height_ = picture.height();
  video_ = picture.format() == Platform::PixelFormat::yuv420VideoRange;
}

void Occlusion::add(std::size_t index, const Quad& quad, const QuadGeometry& geometry) {
  // The negated test also turns away an opacity that is not a number.
  if (!(quad.opacity >= 1) || quad.seeThroughBlack ||
      quad.pixels->format() != Platform::PixelFormat::yuv420VideoRange) {
    return;
  }
  const QuadGeometry::Axis& across = geometry.across;
  const QuadGeometry::Axis& down = geometry.down;
  const auto [left, right] = wholeBlocks(across.first, across.end, width_);
  const auto [top, bottom] = wholeBlocks(down.first, down.end, height_);
  Platform::keptAppend(occluders_, Occluder{index,
                                            {across.first, across.end, down.first, down.end},
                                            {left, right, top, bottom}});
}

Occlusion::Spans Occlusion::visible(std::size_t index, Plane plane, std::int64_t row,
                                    std::int64_t first, std::int64_t end) const {
  Spans spans;
  spans.at[0] = {first, end};
  spans.count = first < end ? 1 : 0;
  for (const Occluder& occluder : occluders_) {
    if (spans.count == 0) break;
    if (!above(occluder, index)) continue;
    const Area& area = plane == Plane::luma ? occluder.luma : occluder.chroma;
    // An area can be empty, such as the chroma of a quad one pixel wide; cutting with it would
    // split a span without hiding anything.
    if (row < area.top || row >= area.bottom || area.left >= area.right) continue;
    Spans cut;
    bool room = true;
    for (int s = 0; s < spans.count && room; ++s) {
      const Span span = spans.at[s];
      // What remains left and right of the area: [0, 100) cut by [30, 60) leaves [0, 30) and [60,
      // 100). A side with nothing left comes out empty and is dropped below.
      const Span pieces[2]{{span.first, std::min(span.end, area.left)},
                           {std::max(span.first, area.right), span.end}};
      for (const Span& piece : pieces) {
        if (piece.first >= piece.end) continue;
        if (cut.count == most) {
          room = false;
          break;
        }
        cut.at[cut.count++] = piece;
      }
    }
    // When the pieces do not fit, the spans from before this occluder stand, and later occluders
    // are still tried.
    if (room) spans = cut;
  }
  return spans;
}

bool Occlusion::hides(std::size_t index, const QuadGeometry& geometry) const {
  const QuadGeometry::Axis& across = geometry.across;
  const QuadGeometry::Axis& down = geometry.down;
  const auto [left, right] = touchedBlocks(across.first, across.end, width_);
  const auto [top, bottom] = touchedBlocks(down.first, down.end, height_);
  // One occluder has to cover the quad alone; two that cover it together are not noticed here, but
  // their rows come out without spans. In video pictures it must also own every chroma sample the
  // quad touches, or the quad would be missing from a shared edge sample.
  return std::ranges::any_of(occluders_, [&, left = left, right = right, top = top,
                                          bottom = bottom](const Occluder& occluder) {
    const Area& luma = occluder.luma;
    const Area& chroma = occluder.chroma;
    return above(occluder, index) && luma.left <= across.first && luma.right >= across.end &&
           luma.top <= down.first && luma.bottom >= down.end &&
           (!video_ || (chroma.left <= left && chroma.right >= right && chroma.top <= top &&
                        chroma.bottom >= bottom));
  });
}

}  // namespace RenderKit
