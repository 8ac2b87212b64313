/*
 * Draws quads into 'BGRA' pictures row by row, writing just the column spans that the quads above
 * leave visible. The background goes in first, then each quad is laid over it through one of three
 * painters, chosen by source format and keying. The painters share one row loop, which asks for
 * the visible spans and passes on the row's start. Unkeyed and video sources go through row
 * kernels with samples held in the caller's scratch; keyed 'BGRA' is worked out pixel by pixel.
 * Blending reads the destination, so lower quads must already be there.
 */
#include "RenderKit/Drawing/BgraPainter.h"

#include <algorithm>
#include <cstring>

#include "RenderKit/Drawing/RowKernels.h"
#include "RenderKit/Drawing/SourceRows.h"
#include "RenderKit/Drawing/SourceSampler.h"
#include "RenderKit/Drawing/VideoSamples.h"

namespace RenderKit::BgraPainter {

namespace {

using Platform::PixelBuffer;
using Platform::PixelPlane;

// Adding 0.5 makes the truncating cast round to nearest: 127.6 becomes 128.1, then 128. The clamp
// comes before the cast because converting a float outside the byte range is undefined; 255
// becomes 255.5 and is held at 255.
std::uint8_t byte(float value) {
  return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

// Rows are stepped by `bytesPerRow` rather than by width, so padding at the end of a row is
// skipped. `first` counts pixels of four bytes.
std::uint8_t* destinationRow(const PixelPlane& plane, std::int64_t row, std::int64_t first) {
  return plane.data + static_cast<std::size_t>(row) * plane.bytesPerRow +
         static_cast<std::size_t>(4 * first);
}

// The rows of a quad, top to bottom: `drawRow(out, row, spans)` draws the parts `spans` of
// destination row `row` (`out` pointing at its pixel 0) that the quads above leave visible.
template <class DrawRow>
void eachVisibleRow(const QuadGeometry& geometry, const PixelPlane& plane,
                    const Uncovered& uncovered, DrawRow&& drawRow) {
  const QuadGeometry::Axis& across = geometry.across;
  const QuadGeometry::Axis& down = geometry.down;
  for (std::int64_t row = down.first; row < down.end; ++row) {
    // The spans come back in picture columns, not relative to the quad, so callers subtract
    // `across.first` to index their samples.
    const Occlusion::Spans spans = uncovered.luma(row, across.first, across.end);
    // Leaving here, before the callback, also saves resampling the source for a row that is wholly
    // covered.
    if (spans.count == 0) continue;
    std::uint8_t* out = destinationRow(plane, row, 0);
    drawRow(out, row, spans);
  }
}

// A '420v' source: its luma and its chroma resampled at every destination pixel, turned into
// R'G'B' (keyed when asked) and laid over at the opacity.
void placeVideo(const PixelBuffer& source, const QuadGeometry& geometry, PixelBuffer& into,
                float opacity, bool keyed, DrawScratch& scratch, const Uncovered& uncovered) {
  const RowKernels& kernels = rowKernels();
  const QuadGeometry::Axis& across = geometry.across;
  const QuadGeometry::Axis& down = geometry.down;
  VideoSamples samples(source, scratch);
  // Column positions are the same for every row, so they are set once per quad; each row then
  // changes only the vertical position.
  samples.setPixelCentres(across);
  const auto write = keyed ? kernels.keyedBgra : kernels.writeBgraFromVideo;
  eachVisibleRow(geometry, into.plane(0), uncovered,
                 [&](std::uint8_t* out, std::int64_t row, const Occlusion::Spans& spans) {
                   // Sampling is at pixel centres, so destination row 10 asks for the source
                   // position of 10.5.
                   samples.startRow(down.source(static_cast<double>(row) + 0.5));
                   for (int s = 0; s < spans.count; ++s) {
                     // Sample arrays start at the quad's left edge, the output row at the
                     // picture's. With the quad at column 100, a span [120, 150) uses samples 20
                     // to 49 and writes from byte 480 of the row.
                     const std::int64_t first = spans.at[s].first - across.first;
                     const std::int64_t end = spans.at[s].end - across.first;
                     samples.sample(first, end);
                     // The chroma pointer advances by two values per pixel, the luma pointer by
                     // one.
                     write(out + 4 * spans.at[s].first, samples.luma() + first,
                           samples.chroma() + 2 * first, end - first, opacity);
                   }
                 });
}

// A 'BGRA' source: its premultiplied samples resampled and laid over.
void placeBgra(const PixelBuffer& source, const QuadGeometry& geometry, PixelBuffer& into,
               float opacity, DrawScratch& scratch, const Uncovered& uncovered) {
  const RowKernels& kernels = rowKernels();
  const QuadGeometry::Axis& across = geometry.across;
  const QuadGeometry::Axis& down = geometry.down;
  const PixelPlane& from = source.plane(0);
  const std::int64_t count = across.end - across.first;
  // The horizontal taps depend on the column alone, so they are prepared once and reused for all
  // rows of the quad.
  scratch.first.setColumns(count, from.width, 4, [&](std::int64_t k) {
    return tapAt(across.source(static_cast<double>(across.first + k) + 0.5), from.width);
  });
  // Room for four values per column of the whole quad, so each span's samples sit at their own
  // column offset.
  std::uint16_t* samples = room(scratch.firstSamples, static_cast<std::size_t>(4 * count));
  eachVisibleRow(geometry, into.plane(0), uncovered,
                 [&](std::uint8_t* out, std::int64_t row, const Occlusion::Spans& spans) {
                   const auto tap = tapAt(down.source(static_cast<double>(row) + 0.5), from.rows);
                   // Mixes the two source rows around the sampling position before any span is
                   // sampled, so all spans of the row share the result. The second index is held
                   // at the last row: with 100 rows, a tap at 99 reads row 99 twice instead of
                   // reading past the plane.
                   scratch.first.blend(
                       rowOf(from, tap.index),
                       rowReadingOn(from, std::min<std::int64_t>(tap.index + 1, from.rows - 1)),
                       tap.weight);
                   for (int s = 0; s < spans.count; ++s) {
                     const std::int64_t first = spans.at[s].first - across.first;
                     const std::int64_t end = spans.at[s].end - across.first;
                     scratch.first.sample(first, end, samples);
                     kernels.writeBgraFromBgra(out + 4 * spans.at[s].first, samples + 4 * first,
                                               end - first, opacity);
                   }
                 });
}

// A 'BGRA' source, keyed: each pixel sampled on its own in floating point, the key applied to
// the straight colour sampled.
void placeKeyed(const Quad& quad, const QuadGeometry& geometry, PixelBuffer& into, float opacity,
                DrawScratch& scratch, const Uncovered& uncovered) {
  const SourceSampler sampler(*quad.pixels, true);
  const QuadGeometry::Axis& across = geometry.across;
  const QuadGeometry::Axis& down = geometry.down;
  const double* centres = scratch.pixelCentreSources(across);
  // Joins the step from 0 … 1 to byte values with the opacity, so each channel needs one
  // multiplication.
  const float scale = 255 * opacity;
  eachVisibleRow(geometry, into.plane(0), uncovered,
                 [&](std::uint8_t* out, std::int64_t row, const Occlusion::Spans& spans) {
                   const double v = down.source(static_cast<double>(row) + 0.5);
                   for (int s = 0; s < spans.count; ++s) {
                     for (std::int64_t x = spans.at[s].first; x < spans.at[s].end; ++x) {
                       const auto sample = sampler.at(centres[x - across.first], v);
                       // The share of the destination that stays. An opaque sample at opacity 0.5
                       // keeps 0.5, so blue 1.0 over 100 gives 127.5 + 50 = 177.5, stored as 178.
                       // The sampled colour is added without a factor of alpha, so it has to
                       // arrive premultiplied.
                       const float keep = 1 - sample.alpha * opacity;
                       std::uint8_t* pixel = out + 4 * x;
                       pixel[0] = byte(sample.colour.blue * scale + pixel[0] * keep);
                       pixel[1] = byte(sample.colour.green * scale + pixel[1] * keep);
                       pixel[2] = byte(sample.colour.red * scale + pixel[2] * keep);
                       pixel[3] = byte(sample.alpha * scale + pixel[3] * keep);
                     }
                   }
                 });
}

}  // namespace

void fill(PixelBuffer& into, bool opaque, const Uncovered& uncovered) {
  const PixelPlane& plane = into.plane(0);
  for (std::int64_t row = 0; row < plane.rows; ++row) {
    const Occlusion::Spans spans = uncovered.luma(row, 0, plane.width);
    std::uint8_t* out = destinationRow(plane, row, 0);
    for (int s = 0; s < spans.count; ++s) {
      const Occlusion::Span span = spans.at[s];
      // Full transparency is zero in all four bytes, so a span can be cleared at once; opaque
      // black needs 255 in its alpha byte and is written pixel by pixel.
      if (!opaque) {
        std::memset(out + 4 * span.first, 0, static_cast<std::size_t>(span.end - span.first) * 4);
        continue;
      }
      for (std::int64_t x = span.first; x < span.end; ++x) {
        out[4 * x] = out[4 * x + 1] = out[4 * x + 2] = 0;
        out[4 * x + 3] = 255;
      }
    }
  }
}

void place(const Quad& quad, const QuadGeometry& geometry, PixelBuffer& into, DrawScratch& scratch,
           const Uncovered& uncovered) {
  // Opacity above 1 is held at 1, as a larger value would give the destination a negative share.
  const float opacity = quad.opacity >= 1 ? 1.0f : static_cast<float>(quad.opacity);
  // Keyed video stays with the video painter, where keying only swaps the kernel; keyed 'BGRA' has
  // a painter of its own.
  if (quad.pixels->format() != Platform::PixelFormat::bgra) {
    placeVideo(*quad.pixels, geometry, into, opacity, quad.seeThroughBlack, scratch, uncovered);
  } else if (quad.seeThroughBlack) {
    placeKeyed(quad, geometry, into, opacity, scratch, uncovered);
  } else {
    placeBgra(*quad.pixels, geometry, into, opacity, scratch, uncovered);
  }
}

}  // namespace RenderKit::BgraPainter
