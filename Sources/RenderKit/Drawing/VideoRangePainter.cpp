/*
 * Paints quads and black into a picture with a full-size luma plane and a half-size plane of
 * interleaved chroma pairs, writing only the spans that the uncovered regions report. Each quad
 * goes down one of several paths, chosen by source format, keying and opacity, and each path
 * finishes luma before it starts chroma. The two passes reuse the same scratch storage, so the
 * column plan and samples of one are gone once the other begins. Chroma blocks that a quad covers
 * only in part are mixed by their covered share, so an edge at an odd pixel does not tint the
 * neighbouring pixel fully.
 */
#include "RenderKit/Drawing/VideoRangePainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "RenderKit/Drawing/Bt709.h"
#include "RenderKit/Drawing/RowKernels.h"
#include "RenderKit/Drawing/SourceRows.h"
#include "RenderKit/Drawing/SourceSampler.h"
#include "RenderKit/Drawing/VideoSamples.h"

namespace RenderKit::VideoRangePainter {

namespace {

using Platform::PixelBuffer;
using Platform::PixelPlane;

std::uint8_t* writableRow(const PixelPlane& plane, std::int64_t row) {
  return plane.data + static_cast<std::size_t>(row) * plane.bytesPerRow;
}

// Adding a half before the cast cuts off the fraction rounds to the nearest code: 16.4 gives 16
// and 16.6 gives 17. The clamp comes before the cast, since converting a float outside the byte's
// range is undefined.
std::uint8_t code(float value) {
  return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

// The chroma sample `index` of an axis `size` luma pixels long stands for luma pixels
// 2 × index and 2 × index + 1 (as far as they exist); the quad covers luma pixels
// [first, end) of the axis.
struct Block {
  float coverage;  // the share of the block's pixels covered
  double centre;   // the mean centre of the covered pixels, in luma pixels
};

// For index 3 of an axis of 8 pixels with the quad covering [7, 12), pixels 6 and 7 exist and only
// 7 is covered, so coverage is 0.5 and the centre 7.5. On an axis of 7 pixels, block 3 has pixel 6
// alone; covering it gives coverage 1 and centre 6.5, so an odd picture edge is not taken for a
// partly covered block.
Block blockOf(std::int64_t index, std::int64_t size, std::int64_t first, std::int64_t end) {
  int existing = 0;
  int covered = 0;
  double sum = 0;
  for (std::int64_t pixel = 2 * index; pixel < 2 * index + 2 && pixel < size; ++pixel) {
    ++existing;
    if (pixel >= first && pixel < end) {
      ++covered;
      sum += static_cast<double>(pixel) + 0.5;
    }
  }
  // Returning here avoids dividing by zero; the centre is then the middle of the whole block.
  if (covered == 0) return {0, static_cast<double>(2 * index + 1)};
  return {static_cast<float>(covered) / static_cast<float>(existing), sum / covered};
}

// The chroma samples an axis's luma pixels [first, end) touch.
std::pair<std::int64_t, std::int64_t> blocks(const QuadGeometry::Axis& axis,
                                             std::int64_t chromaSize) {
  // The start rounds down and the end rounds up, so blocks covered by half are included: pixels
  // [3, 6) touch blocks [1, 3). The limit to the plane's size can leave the range empty, which
  // callers check by its width.
  return {axis.first / 2, std::min((axis.end + 1) / 2, chromaSize)};
}

// The luma of a quad whose source rows are `rowOf(index)`, `Channels` samples a pixel;
// `write(out, samples, count, column)` lays the samples of `count` destination pixels, from
// the pass's column `column` on, over them. Only what the quads above leave visible is drawn.
template <int Channels, class RowOf, class Write>
void lumaPass(const QuadGeometry& geometry, std::int64_t sourceWidth, std::int64_t sourceHeight,
              PixelBuffer& into, DrawScratch& scratch, const Uncovered& uncovered, RowOf&& rowOf,
              Write&& write) {
  const QuadGeometry::Axis& across = geometry.across;
  const QuadGeometry::Axis& down = geometry.down;
  const std::int64_t count = across.end - across.first;
  RowResampler& resampler = scratch.first;
  // Pixels are mapped by their centres, so destination column 10 looks up the source position of
  // 10.5. The plan holds for the whole pass, as only the rows change from here on.
  resampler.setColumns(count, sourceWidth, Channels, [&](std::int64_t k) {
    return tapAt(across.source(static_cast<double>(across.first + k) + 0.5), sourceWidth);
  });
  // Holds a full row of the quad, because the resampler writes each column at its own place in the
  // buffer and not at the start of it.
  std::uint16_t* samples = room(scratch.firstSamples, static_cast<std::size_t>(count * Channels));
  const PixelPlane& luma = into.plane(0);
  for (std::int64_t y = down.first; y < down.end; ++y) {
    const Occlusion::Spans spans = uncovered.luma(y, across.first, across.end);
    // Hidden rows are left before any source row is asked for, which also spares the work that
    // rowOf may do to produce one.
    if (spans.count == 0) continue;
    const auto tap = tapAt(down.source(static_cast<double>(y) + 0.5), sourceHeight);
    const std::uint8_t* top = rowOf(tap.index);
    // At the last source row the row below is that row again: with 4 rows and tap index 3, both
    // are row 3. The pointer in top is still used after this second call, so rowOf has to keep its
    // previous row valid.
    const std::uint8_t* bottom = rowOf(std::min<std::int64_t>(tap.index + 1, sourceHeight - 1));
    // One blend serves all spans of the row, however many pieces the quads above cut it into.
    resampler.blend(top, bottom, tap.weight);
    std::uint8_t* out = writableRow(luma, y);
    for (int s = 0; s < spans.count; ++s) {
      const Occlusion::Span span = spans.at[s];
      // Spans are in destination pixels, while the resampler and the sample buffer count from the
      // quad's left edge.
      const std::int64_t column = span.first - across.first;
      resampler.sample(column, span.end - across.first, samples);
      write(out + span.first, samples + column * Channels, span.end - span.first, column);
    }
  }
}

// The chroma of a quad: each destination block samples the source at the mean centre of the
// pixels it covers, `toSource` turning that luma position into a position in the rows of
// `rowOf`; `write(out, samples, count, column, rowCoverage)` lays a row's samples of `count`
// blocks, from the pass's column `column` on, over them.
template <int Channels, class RowOf, class Write>
void chromaPass(const QuadGeometry& geometry, std::int64_t sourceWidth, std::int64_t sourceHeight,
                double toSource, PixelBuffer& into, DrawScratch& scratch,
                const Uncovered& uncovered, RowOf&& rowOf, Write&& write) {
  const QuadGeometry::Axis& across = geometry.across;
  const QuadGeometry::Axis& down = geometry.down;
  const PixelPlane& chroma = into.plane(1);
  const auto [firstColumn, endColumn] = blocks(across, chroma.width);
  const auto [firstRow, endRow] = blocks(down, chroma.rows);
  const std::int64_t count = endColumn - firstColumn;
  // The plan needs at least one column, so an empty range has to leave before setColumns.
  if (count <= 0) return;
  std::uint16_t* coverage = room(scratch.coverage, static_cast<std::size_t>(count));
  RowResampler& resampler = scratch.first;
  // Besides giving the tap, the callback stores each block's horizontal coverage as 0 to 256, so
  // the coverage array is ready before the first row is written. Vertical coverage is the same
  // along a row and is passed to write separately.
  resampler.setColumns(count, sourceWidth, Channels, [&, first = firstColumn](std::int64_t k) {
    const Block block = blockOf(first + k, into.width(), across.first, across.end);
    coverage[k] = static_cast<std::uint16_t>(RowResampler::fixed(block.coverage));
    // The centre is mapped in luma pixels first and scaled after. With toSource 0.5, luma position
    // 7 becomes 3.5, the middle of chroma sample 3, which stands for luma pixels 6 and 7.
    return tapAt(across.source(block.centre) * toSource, sourceWidth);
  });
  std::uint16_t* samples = room(scratch.firstSamples, static_cast<std::size_t>(count * Channels));
  for (std::int64_t row = firstRow; row < endRow; ++row) {
    const Occlusion::Spans spans = uncovered.chroma(row, firstColumn, endColumn);
    if (spans.count == 0) continue;
    // Only a quad's first and last block rows can be covered in part; the centre moves with the
    // covered pixels, so the sample is taken from where the quad really lies.
    const Block block = blockOf(row, into.height(), down.first, down.end);
    const auto tap = tapAt(down.source(block.centre) * toSource, sourceHeight);
    const std::uint8_t* top = rowOf(tap.index);
    const std::uint8_t* bottom = rowOf(std::min<std::int64_t>(tap.index + 1, sourceHeight - 1));
    resampler.blend(top, bottom, tap.weight);
    std::uint8_t* out = writableRow(chroma, row);
    for (int s = 0; s < spans.count; ++s) {
      const Occlusion::Span span = spans.at[s];
      const std::int64_t column = span.first - firstColumn;
      resampler.sample(column, span.end - firstColumn, samples);
      // A block takes two bytes in the destination whatever Channels is, so the byte offset is
      // twice the block's column.
      write(out + 2 * span.first, samples + column * Channels, span.end - span.first, column,
            block.coverage);
    }
  }
}

// A '420v' source, not keyed: both planes resampled as they are.
void placeVideo(const PixelBuffer& source, const QuadGeometry& geometry, PixelBuffer& into,
                float opacity, DrawScratch& scratch, const Uncovered& uncovered) {
  const RowKernels& kernels = rowKernels();
  // Opacity as a whole number from 0 to 256, where 256 is fully opaque, matching the scale of the
  // coverage values it is multiplied with.
  const auto alpha = static_cast<std::uint32_t>(RowResampler::fixed(opacity));
  const PixelPlane& luma = source.plane(0);
  const PixelPlane& chroma = source.plane(1);
  lumaPass<1>(
      geometry, luma.width, luma.rows, into, scratch, uncovered,
      [&](std::int64_t row) { return rowReadingOn(luma, row); },
      [&](std::uint8_t* out, const std::uint16_t* samples, std::int64_t count, std::int64_t) {
        kernels.writeLuma(out, samples, count, alpha);
      });
  // The source's chroma rows have half the luma resolution, hence the factor 0.5 and the chroma
  // plane's own width and row count as limits.
  chromaPass<2>(
      geometry, chroma.width, chroma.rows, 0.5, into, scratch, uncovered,
      [&](std::int64_t row) { return rowReadingOn(chroma, row); },
      [&](std::uint8_t* out, const std::uint16_t* samples, std::int64_t count, std::int64_t column,
          float rowCoverage) {
        // Both factors have 8 fraction bits, so the product is rounded and shifted back to 8: 128
        // and 128 give 64, and 256 and 256 stay 256, which keeps a full block fully opaque.
        const auto rowAlpha = static_cast<std::uint32_t>(
            (alpha * static_cast<std::uint32_t>(RowResampler::fixed(rowCoverage)) + 128) >> 8);
        // The coverage pointer is taken here and not before the pass, because chromaPass sizes and
        // fills that storage itself. Adding column lines it up with the samples of this span.
        kernels.writeChroma(out, samples, count, rowAlpha, scratch.coverage.data() + column);
      });
}

// The whole of an opaque '420v' source moved without scaling onto the destination: its rows
// are copied (only when the offset is even, so that chroma blocks line up too).
bool copyVideo(const PixelBuffer& source, const QuadGeometry& geometry, PixelBuffer& into,
               const Uncovered& uncovered) {
  const QuadGeometry::Axis& across = geometry.across;
  const QuadGeometry::Axis& down = geometry.down;
  const auto dx = across.offset;
  const auto dy = down.offset;
  // An offset of 3 would put chroma between two source samples, so it has to be even. The quad
  // must start at an even pixel and end at an even one or at the picture's edge, otherwise a block
  // would be partly covered and need mixing: an end of 7 passes in a picture 7 wide but not in one
  // 8 wide.
  if (across.scale != 1 || down.scale != 1 || dx != std::floor(dx) || dy != std::floor(dy) ||
      std::fmod(dx, 2) != 0 || std::fmod(dy, 2) != 0 || across.first % 2 != 0 ||
      down.first % 2 != 0 || (across.end % 2 != 0 && across.end != into.width()) ||
      (down.end % 2 != 0 && down.end != into.height())) {
    return false;
  }
  // Every destination pixel must map inside the kept part, so no edge is repeated.
  if (across.source(static_cast<double>(across.first) + 0.5) != across.first + 0.5 + dx ||
      across.source(static_cast<double>(across.end) - 0.5) != across.end - 0.5 + dx ||
      down.source(static_cast<double>(down.first) + 0.5) != down.first + 0.5 + dy ||
      down.source(static_cast<double>(down.end) - 0.5) != down.end - 0.5 + dy) {
    return false;
  }
  // The offsets are known to be whole and even by now, so neither this conversion nor the halving
  // for chroma below loses anything.
  const auto sx = static_cast<std::int64_t>(dx);
  const auto sy = static_cast<std::int64_t>(dy);
  const PixelPlane& fromLuma = source.plane(0);
  const PixelPlane& toLuma = into.plane(0);
  for (std::int64_t y = down.first; y < down.end; ++y) {
    const Occlusion::Spans spans = uncovered.luma(y, across.first, across.end);
    for (int s = 0; s < spans.count; ++s) {
      const Occlusion::Span span = spans.at[s];
      // Offsets are added to destination positions to get source ones: with sx 4, destination
      // column 10 comes from source column 14.
      std::memcpy(writableRow(toLuma, y) + span.first, rowOf(fromLuma, y + sy) + span.first + sx,
                  static_cast<std::size_t>(span.end - span.first));
    }
  }
  const PixelPlane& fromChroma = source.plane(1);
  const PixelPlane& toChroma = into.plane(1);
  const auto [firstColumn, endColumn] = blocks(across, toChroma.width);
  const auto [firstRow, endRow] = blocks(down, toChroma.rows);
  for (std::int64_t row = firstRow; row < endRow; ++row) {
    const Occlusion::Spans spans = uncovered.chroma(row, firstColumn, endColumn);
    for (int s = 0; s < spans.count; ++s) {
      const Occlusion::Span span = spans.at[s];
      // Half the luma offset counts chroma samples and each sample is two bytes, so with sx 4 the
      // source starts 2 samples, or 4 bytes, further on.
      std::memcpy(writableRow(toChroma, row) + 2 * span.first,
                  rowOf(fromChroma, row + sy / 2) + 2 * (span.first + sx / 2),
                  static_cast<std::size_t>(2 * (span.end - span.first)));
    }
  }
  // Both planes are finished here, while the false returns come before anything is written, so a
  // caller can still draw the quad another way.
  return true;
}

// A 'BGRA' source, not keyed: its rows turned into premultiplied codes, then resampled.
void placeBgra(const PixelBuffer& source, const QuadGeometry& geometry, PixelBuffer& into,
               float opacity, DrawScratch& scratch, const Uncovered& uncovered) {
  const RowKernels& kernels = rowKernels();
  const std::int64_t width = source.width();
  const std::int64_t height = source.height();
  PremultipliedRows& rows = scratch.converted;
  // Finds the source pixels to convert for the sample positions from first to end, both ends
  // included, so that a cropped or partly visible source is not converted over its full width. In
  // a source 100 wide, a tap at 99 gives a low of 98 and a high of 99; a source one pixel wide
  // gives 0 for both.
  const auto span = [&](const QuadGeometry::Axis& across, double first, double end) {
    // The resampler reads a tap at the last pixel as its left neighbour's right end.
    const auto low =
        std::max<std::int32_t>(0, std::min<std::int32_t>(tapAt(across.source(first), width).index,
                                                         static_cast<std::int32_t>(width - 2)));
    const auto high = tapAt(across.source(end), width).index;
    // One pixel more than the tap's index, because a tap mixes its pixel with the next.
    return std::pair{low, std::min<std::int32_t>(high + 1, static_cast<std::int32_t>(width - 1))};
  };
  const auto [firstLuma, lastLuma] =
      span(geometry.across, static_cast<double>(geometry.across.first) + 0.5,
           static_cast<double>(geometry.across.end) - 0.5);
  // The rows have to be set up before the pass asks for them, and for the kind of codes that pass
  // writes.
  rows.start(source, PremultipliedRows::Codes::luma, firstLuma, lastLuma);
  lumaPass<2>(
      geometry, width, height, into, scratch, uncovered,
      [&](std::int64_t row) { return rows.row(row); },
      [&](std::uint8_t* out, const std::uint16_t* samples, std::int64_t count, std::int64_t) {
        kernels.writePremultipliedLuma(out, samples, count, opacity);
      });
  // A block samples at the mean centre of the pixels it covers, so within the same span.
  rows.start(source, PremultipliedRows::Codes::chroma, firstLuma, lastLuma);
  // The factor is 1 because these rows keep the source's full resolution, so luma positions apply
  // to them as they are. The chroma codes replace the luma ones in the same storage, which is why
  // the luma pass must be over.
  chromaPass<4>(
      geometry, width, height, 1.0, into, scratch, uncovered,
      [&](std::int64_t row) { return rows.row(row); },
      [&](std::uint8_t* out, const std::uint16_t* samples, std::int64_t count, std::int64_t column,
          float rowCoverage) {
        // Opacity and the row's coverage are joined into one share here; the column's coverage
        // differs from block to block and goes along as an array.
        kernels.writePremultipliedChroma(out, samples, count, opacity * rowCoverage,
                                         scratch.coverage.data() + column);
      });
}

// A '420v' source, keyed: both of its planes resampled at each luma pixel and at each chroma
// block, the colour there keyed and laid over in video-range codes.
void placeKeyedVideo(const PixelBuffer& source, const QuadGeometry& geometry, PixelBuffer& into,
                     float opacity, DrawScratch& scratch, const Uncovered& uncovered) {
  const RowKernels& kernels = rowKernels();
  const QuadGeometry::Axis& across = geometry.across;
  const QuadGeometry::Axis& down = geometry.down;
  VideoSamples samples(source, scratch);
  // Column positions are set once for all luma rows and replaced before the chroma pass, so luma
  // and chroma rows cannot be interleaved.
  samples.setPixelCentres(across);
  const PixelPlane& luma = into.plane(0);
  for (std::int64_t y = down.first; y < down.end; ++y) {
    const Occlusion::Spans spans = uncovered.luma(y, across.first, across.end);
    if (spans.count == 0) continue;
    // A row has to be started before its spans are sampled, and a hidden row is never started.
    samples.startRow(down.source(static_cast<double>(y) + 0.5));
    for (int s = 0; s < spans.count; ++s) {
      const std::int64_t first = spans.at[s].first - across.first;
      const std::int64_t end = spans.at[s].end - across.first;
      samples.sample(first, end);
      // Samples lie at their column counted from the quad's left edge, with one luma value and two
      // chroma values for each, hence first and 2 * first.
      kernels.keyedLuma(writableRow(luma, y) + spans.at[s].first, samples.luma() + first,
                        samples.chroma() + 2 * first, end - first, opacity);
    }
  }

  const PixelPlane& chroma = into.plane(1);
  const auto [firstColumn, endColumn] = blocks(across, chroma.width);
  const auto [firstRow, endRow] = blocks(down, chroma.rows);
  const std::int64_t columns = endColumn - firstColumn;
  if (columns <= 0) return;
  float* shares = room(scratch.shares, static_cast<std::size_t>(columns));
  // The callback also stores each block's share, its horizontal coverage times the opacity, for
  // use in the rows below. Half a block at opacity 0.5 gives 0.25.
  samples.setColumns(columns, [&, firstColumn = firstColumn](std::int64_t k) {
    const Block block = blockOf(firstColumn + k, into.width(), across.first, across.end);
    shares[k] = block.coverage * opacity;
    return across.source(block.centre);
  });
  for (std::int64_t row = firstRow; row < endRow; ++row) {
    const Occlusion::Spans spans = uncovered.chroma(row, firstColumn, endColumn);
    if (spans.count == 0) continue;
    const Block block = blockOf(row, into.height(), down.first, down.end);
    samples.startRow(down.source(block.centre));
    for (int s = 0; s < spans.count; ++s) {
      const std::int64_t first = spans.at[s].first - firstColumn;
      const std::int64_t end = spans.at[s].end - firstColumn;
      samples.sample(first, end);
      // The row's own coverage is passed apart from the shares, which hold only the horizontal
      // part and the opacity.
      kernels.keyedChroma(writableRow(chroma, row) + 2 * spans.at[s].first, samples.luma() + first,
                          samples.chroma() + 2 * first, end - first, shares + first,
                          block.coverage);
    }
  }
}

// A 'BGRA' source, keyed: each luma pixel and each chroma block sampled on its own in floating
// point, the key applied to the straight colour sampled, and laid over in video-range codes.
void placeKeyed(const Quad& quad, const QuadGeometry& geometry, PixelBuffer& into, float opacity,
                DrawScratch& scratch, const Uncovered& uncovered) {
  const SourceSampler sampler(*quad.pixels, true);
  const QuadGeometry::Axis& across = geometry.across;
  const QuadGeometry::Axis& down = geometry.down;
  // Source positions of the columns, worked out once and shared by all rows; entry 0 belongs to
  // the quad's first column and not to the picture's.
  const double* centres = scratch.pixelCentreSources(across);
  const PixelPlane& luma = into.plane(0);
  for (std::int64_t y = down.first; y < down.end; ++y) {
    const Occlusion::Spans spans = uncovered.luma(y, across.first, across.end);
    const double v = down.source(static_cast<double>(y) + 0.5);
    std::uint8_t* out = writableRow(luma, y);
    for (int s = 0; s < spans.count; ++s) {
      for (std::int64_t x = spans.at[s].first; x < spans.at[s].end; ++x) {
        const auto sample = sampler.at(centres[x - across.first], v);
        const Bt709::PremultipliedCodes codes = Bt709::codes(sample.colour, sample.alpha);
        // The sampled codes already contain their alpha, so they are scaled by opacity alone,
        // while what lies below keeps the rest. With luma 60, alpha 0.5 and opacity 0.5 over 100,
        // the result is 30 + 75 = 105.
        out[x] = code(codes.luma * opacity + out[x] * (1 - sample.alpha * opacity));
      }
    }
  }

  const PixelPlane& chroma = into.plane(1);
  const auto [firstColumn, endColumn] = blocks(across, chroma.width);
  const auto [firstRow, endRow] = blocks(down, chroma.rows);
  const std::int64_t columns = endColumn - firstColumn;
  if (columns <= 0) return;
  double* positions = room(scratch.positions, static_cast<std::size_t>(columns));
  float* shares = room(scratch.shares, static_cast<std::size_t>(columns));
  // Positions and shares depend only on the column, so they are prepared once and read again for
  // each block row.
  for (std::int64_t k = 0; k < columns; ++k) {
    const Block block = blockOf(firstColumn + k, into.width(), across.first, across.end);
    positions[k] = across.source(block.centre);
    shares[k] = block.coverage * opacity;
  }
  for (std::int64_t row = firstRow; row < endRow; ++row) {
    const Occlusion::Spans spans = uncovered.chroma(row, firstColumn, endColumn);
    const Block block = blockOf(row, into.height(), down.first, down.end);
    const double v = down.source(block.centre);
    std::uint8_t* out = writableRow(chroma, row);
    for (int s = 0; s < spans.count; ++s) {
      for (std::int64_t column = spans.at[s].first; column < spans.at[s].end; ++column) {
        const std::int64_t k = column - firstColumn;
        const auto sample = sampler.at(positions[k], v);
        const Bt709::PremultipliedCodes codes = Bt709::codes(sample.colour, sample.alpha);
        // Horizontal and vertical coverage multiply: an opaque quad that covers one pixel of four
        // at a block's corner has 0.5 × 0.5 = 0.25 of the block.
        const float share = shares[k] * block.coverage;
        const float keep = 1 - sample.alpha * share;
        // Blue difference comes first in each pair and red difference second, and both are mixed
        // with the same share so that the hue does not shift.
        out[2 * column] = code(codes.blue * share + out[2 * column] * keep);
        out[2 * column + 1] = code(codes.red * share + out[2 * column + 1] * keep);
      }
    }
  }
}

}  // namespace

// Pixels outside the reported spans keep what they held, so something else has to paint them.
void fillBlack(PixelBuffer& into, const Uncovered& uncovered) {
  const PixelPlane& luma = into.plane(0);
  const PixelPlane& chroma = into.plane(1);
  for (std::int64_t row = 0; row < luma.rows; ++row) {
    const Occlusion::Spans spans = uncovered.luma(row, 0, luma.width);
    for (int s = 0; s < spans.count; ++s) {
      // Black is code 16 in video range, where 0 lies below the picture's range.
      std::memset(writableRow(luma, row) + spans.at[s].first, 16,
                  static_cast<std::size_t>(spans.at[s].end - spans.at[s].first));
    }
  }
  for (std::int64_t row = 0; row < chroma.rows; ++row) {
    const Occlusion::Spans spans = uncovered.chroma(row, 0, chroma.width);
    for (int s = 0; s < spans.count; ++s) {
      // Code 128 is the neutral middle for both chroma channels, so one fill of two bytes a block
      // sets the pair without regard to their order.
      std::memset(writableRow(chroma, row) + 2 * spans.at[s].first, 128,
                  static_cast<std::size_t>(2 * (spans.at[s].end - spans.at[s].first)));
    }
  }
}

void place(const Quad& quad, const QuadGeometry& geometry, PixelBuffer& into, DrawScratch& scratch,
           const Uncovered& uncovered) {
  // Anything from 1 up becomes exactly 1, so the comparison below can tell an opaque quad from a
  // translucent one.
  const float opacity = quad.opacity >= 1 ? 1.0f : static_cast<float>(quad.opacity);
  // Keying is tested first because it has to see the colour at each place, which rules out the
  // paths that resample or copy codes as they are.
  if (quad.seeThroughBlack && quad.pixels->format() == Platform::PixelFormat::bgra) {
    placeKeyed(quad, geometry, into, opacity, scratch, uncovered);
  } else if (quad.seeThroughBlack) {
    placeKeyedVideo(*quad.pixels, geometry, into, opacity, scratch, uncovered);
  } else if (quad.pixels->format() == Platform::PixelFormat::bgra) {
    placeBgra(*quad.pixels, geometry, into, opacity, scratch, uncovered);
  } else if (opacity < 1 || !copyVideo(*quad.pixels, geometry, into, uncovered)) {
    // Reached for a translucent quad, for which copying is not even tried, or after copyVideo has
    // declined without writing anything, so the quad is drawn once.
    placeVideo(*quad.pixels, geometry, into, opacity, scratch, uncovered);
  }
}

}  // namespace RenderKit::VideoRangePainter
