/*
 * Lays a quad of source pixels over a '420v' picture, or fills the picture with black. An unkeyed
 * '420v' source is scaled in 8-bit fixed point by VideoScaler; any other source is sampled pixel
 * by pixel in floating point. Both ways finish the luma plane before the chroma plane, because the
 * column tables in the caller's DrawScratch are refilled for the second. Those buffers only grow
 * here and keep old entries past the current count, so two draws running at once need a scratch
 * each.
 */
#include "RenderKit/VideoRangePainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "RenderKit/Bt709.h"
#include "RenderKit/SourceSampler.h"

namespace RenderKit::VideoRangePainter {

namespace {

using Platform::PixelBuffer;
using Platform::PixelPlane;

std::uint8_t* rowOf(const PixelPlane& plane, std::int64_t row) {
  return plane.data + static_cast<std::size_t>(row) * plane.bytesPerRow;
}

// A weight 0 … 1 as 8 fraction bits, 0 … 256.
int fixed(double weight) { return static_cast<int>(std::lround(weight * 256)); }

// Adding a half before the cast rounds to the nearest code, so 15.6 becomes 16.1 and then 16. The
// clamp keeps the cast within a byte.
std::uint8_t code(float value) {
  return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

// The chroma sample `index` of an axis `size` luma pixels long covers luma pixels 2 × index and
// 2 × index + 1 (as far as they exist); the quad covers luma pixels [first, end) of the axis.
struct Block {
  float coverage;  // the share of the block's pixels covered
  double centre;   // the mean centre of the covered pixels, in luma pixels
};

// For an axis of 8 pixels and a quad over [3, 8), block 1 holds pixels 2 and 3, of which only 3 is
// covered: coverage 0.5, centre 3.5. On an axis of 5 pixels block 2 holds pixel 4 alone, so
// covering it gives coverage 1 and not a half.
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
  // Nothing covered would divide by zero below, so the block's middle stands as the centre, with
  // no coverage.
  if (covered == 0) return {0, static_cast<double>(2 * index + 1)};
  return {static_cast<float>(covered) / static_cast<float>(existing), sum / covered};
}

// The chroma samples [first, end) an axis's luma pixels [first, end) touch.
std::pair<std::int64_t, std::int64_t> blocks(const QuadGeometry::Axis& axis,
                                             std::int64_t chromaSize) {
  // The start rounds down and the end rounds up, so blocks covered by half are included: luma [3,
  // 7) touches chroma [1, 4).
  return {axis.first / 2, std::min((axis.end + 1) / 2, chromaSize)};
}

// A '420v' source, not keyed: both planes scaled with fixed-point bilinear weights, each
// destination row from the two source rows around it blended once and then sampled across.
class VideoScaler {
 public:
  VideoScaler(const PixelBuffer& source, const QuadGeometry& geometry, PixelBuffer& into,
              int alpha, DrawScratch& scratch)
      : source_(source), geometry_(geometry), into_(into), alpha_(alpha), scratch_(scratch) {}

  // The column table is worked out once and serves every row; only the row tap changes on the way
  // down.
  void luma() {
    const PixelPlane& from = source_.plane(0);
    const PixelPlane& to = into_.plane(0);
    const QuadGeometry::Axis& across = geometry_.across;
    const std::int64_t count = across.end - across.first;
    columns(count, 1, [&](std::int64_t k) {
      // The half moves from a pixel's edge to its centre, which is where it is sampled. Coverage
      // is always 256 here because a luma pixel is either in the quad or not visited.
      const auto tap = tapAt(across.source(static_cast<double>(across.first + k) + 0.5), from.width);
      return std::pair{tap, 256};
    });
    const std::int32_t lowest = scratch_.columns[0];
    const bool identity = isIdentity(count);
    for (std::int64_t y = geometry_.down.first; y < geometry_.down.end; ++y) {
      const auto tap = tapAt(geometry_.down.source(static_cast<double>(y) + 0.5), from.rows);
      std::uint8_t* out = rowOf(to, y) + across.first;
      const std::uint8_t* top = rowOf(from, tap.index);
      const int down = fixed(tap.weight);
      // With no weight on the lower row and no shift between pixels, interpolation would give back
      // the source bytes, so the row is taken straight from the source.
      if (identity && down == 0) {
        copyOrBlend(out, top + lowest, count, alpha_);
        continue;
      }
      // On the last source row there is none below, so that row is blended with itself.
      const std::uint8_t* bottom = rowOf(from, std::min<std::int64_t>(tap.index + 1, from.rows - 1));
      // The range runs one pixel past the last column's tap because sampleAcross also reads each
      // tap's right-hand neighbour.
      blendRows(top, bottom, down, lowest, scratch_.columns[count - 1] + 1, from.width, 1);
      sampleAcross(out, count, 1);
    }
  }

  void chroma() {
    const PixelPlane& from = source_.plane(1);
    const PixelPlane& to = into_.plane(1);
    const QuadGeometry::Axis& across = geometry_.across;
    const QuadGeometry::Axis& down = geometry_.down;
    const auto [firstColumn, endColumn] = blocks(across, to.width);
    const auto [firstRow, endRow] = blocks(down, to.rows);
    const std::int64_t count = endColumn - firstColumn;
    // The column table's first and last entries are read below, so an empty range has to leave
    // here.
    if (count <= 0) return;
    const std::int64_t width = into_.width();
    columns(count, 2, [&](std::int64_t k) {
      const Block block = blockOf(firstColumn + k, width, across.first, across.end);
      // The geometry maps luma pixels, and halving turns the result into chroma samples: in an
      // unmoved picture block 3 has its centre at 7.0, which becomes 3.5, the middle of chroma
      // sample 3.
      return std::pair{tapAt(across.source(block.centre) / 2, from.width), fixed(block.coverage)};
    });
    const std::int32_t lowest = scratch_.columns[0];
    const bool identity = isIdentity(count);
    for (std::int64_t row = firstRow; row < endRow; ++row) {
      const Block block = blockOf(row, into_.height(), down.first, down.end);
      const auto tap = tapAt(down.source(block.centre) / 2, from.rows);
      // The row's share of coverage goes into its alpha, rounded to nearest. An opaque quad
      // covering half of the block's height gives (256 × 128 + 128) >> 8 = 128.
      const int alpha = (alpha_ * fixed(block.coverage) + 128) >> 8;
      std::uint8_t* out = rowOf(to, row) + 2 * firstColumn;
      const std::uint8_t* top = rowOf(from, tap.index);
      const int weight = fixed(tap.weight);
      // A plain copy applies one alpha to the whole row, so it also needs every column fully
      // covered; a column covered by half has to go through sampleAcross.
      if (identity && weight == 0 && fullyCovered_) {
        copyOrBlend(out, top + 2 * lowest, 2 * count, alpha);
        continue;
      }
      const std::uint8_t* bottom = rowOf(from, std::min<std::int64_t>(tap.index + 1, from.rows - 1));
      blendRows(top, bottom, weight, lowest, scratch_.columns[count - 1] + 1, from.width, 2);
      sampleAcross(out, count, 2, alpha);
    }
  }

 private:
  // Fills the column tables from `tap(k)` → (tap, coverage 0 … 256).
  template <class TapOf>
  void columns(std::int64_t count, int, TapOf&& tapOf) {
    // The three tables are resized together, since only the size of the first is checked. They
    // never shrink, so readers must go by count and not by the vectors' size.
    const auto size = static_cast<std::size_t>(count);
    if (scratch_.columns.size() < size) {
      scratch_.columns.resize(size);
      scratch_.weights.resize(size);
      scratch_.coverage.resize(size);
    }
    // Starts afresh for each plane, so the luma pass leaves nothing behind for the chroma pass.
    fullyCovered_ = true;
    for (std::int64_t k = 0; k < count; ++k) {
      const auto [tap, coverage] = tapOf(k);
      scratch_.columns[static_cast<std::size_t>(k)] = tap.index;
      scratch_.weights[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(fixed(tap.weight));
      scratch_.coverage[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(coverage);
      fullyCovered_ = fullyCovered_ && coverage == 256;
    }
  }

  // Every column takes the next source pixel whole: the row is the source row moved.
  bool isIdentity(std::int64_t count) const {
    // Needs a count of at least 1. Comparing the ends first spares the scan of the weights for a
    // scaled row: 100 columns drawn from source pixels 0 to 49 span 49 and not 99.
    if (scratch_.columns[static_cast<std::size_t>(count - 1)] - scratch_.columns[0] != count - 1) {
      return false;
    }
    return std::all_of(scratch_.weights.begin(), scratch_.weights.begin() + count,
                       [](std::uint16_t weight) { return weight == 0; });
  }

  static void copyOrBlend(std::uint8_t* out, const std::uint8_t* from, std::int64_t count,
                          int alpha) {
    if (alpha >= 256) {
      std::memcpy(out, from, static_cast<std::size_t>(count));
      return;
    }
    // The two weights add up to 256, and 128 rounds the shift. At alpha 128, 200 over 100 gives
    // (25600 + 12800 + 128) >> 8 = 150.
    const int keep = 256 - alpha;
    for (std::int64_t k = 0; k < count; ++k) {
      out[k] = static_cast<std::uint8_t>((from[k] * alpha + out[k] * keep + 128) >> 8);
    }
  }

  // scratch.blended[k] = the two rows mixed at source pixel lowest + k, for the pixels
  // [lowest, highest] (channels samples each), the last repeated past the row's end.
  void blendRows(const std::uint8_t* top, const std::uint8_t* bottom, int weight,
                 std::int32_t lowest, std::int32_t highest, std::int64_t width, int channels) {
    // A tap on the last pixel of a 1920 wide row asks for pixel 1920. Reading stops at 1919, and
    // the padding below supplies the missing neighbour.
    const std::int64_t last = std::min<std::int64_t>(highest, width - 1);
    const auto count = static_cast<std::size_t>((last - lowest + 1) * channels);
    const auto padded = static_cast<std::size_t>((highest - lowest + 1) * channels);
    if (scratch_.blended.size() < padded) scratch_.blended.resize(padded);
    std::uint16_t* blended = scratch_.blended.data();
    const std::uint8_t* a = top + static_cast<std::ptrdiff_t>(lowest) * channels;
    const std::uint8_t* b = bottom + static_cast<std::ptrdiff_t>(lowest) * channels;
    const auto upper = static_cast<std::uint16_t>(256 - weight);
    const auto lower = static_cast<std::uint16_t>(weight);
    for (std::size_t k = 0; k < count; ++k) {
      // The sum keeps its 8 fraction bits and is not rounded yet. Its largest value, 255 × 256 =
      // 65280, still fits in 16 bits.
      blended[k] = static_cast<std::uint16_t>(a[k] * upper + b[k] * lower);
    }
    // Stepping back a whole pixel keeps the channels apart, so Cb repeats Cb and Cr repeats Cr.
    for (std::size_t k = count; k < padded; ++k) blended[k] = blended[k - static_cast<std::size_t>(channels)];
  }

  // Luma: out[k] from the blended row at the column tables, laid over at the quad's alpha.
  void sampleAcross(std::uint8_t* out, std::int64_t count, int) const {
    // The row and column weights bring 8 fraction bits each, so the result is shifted by 16 after
    // adding a half. Neighbours of 100 and 200, held as 25600 and 51200, with a weight of 64 give
    // 125.
    const std::uint16_t* blended = scratch_.blended.data();
    const std::int32_t* column = scratch_.columns.data();
    const std::uint16_t* weight = scratch_.weights.data();
    const std::int32_t lowest = column[0];
    if (alpha_ >= 256) {
      for (std::int64_t k = 0; k < count; ++k) {
        const std::uint32_t w = weight[k];
        const std::uint16_t* at = blended + (column[k] - lowest);
        out[k] = static_cast<std::uint8_t>((at[0] * (256 - w) + at[1] * w + 32768) >> 16);
      }
      return;
    }
    const std::uint32_t alpha = static_cast<std::uint32_t>(alpha_);
    for (std::int64_t k = 0; k < count; ++k) {
      const std::uint32_t w = weight[k];
      const std::uint16_t* at = blended + (column[k] - lowest);
      const std::uint32_t value = (at[0] * (256 - w) + at[1] * w + 32768) >> 16;
      out[k] = static_cast<std::uint8_t>((value * alpha + out[k] * (256 - alpha) + 128) >> 8);
    }
  }

  // Chroma: pairs of Cb and Cr, each column laid over at the row's alpha times its coverage.
  void sampleAcross(std::uint8_t* out, std::int64_t count, int, int rowAlpha) const {
    const std::uint16_t* blended = scratch_.blended.data();
    const std::int32_t* column = scratch_.columns.data();
    const std::uint16_t* weight = scratch_.weights.data();
    const std::uint16_t* coverage = scratch_.coverage.data();
    const std::int32_t lowest = column[0];
    for (std::int64_t k = 0; k < count; ++k) {
      const std::uint32_t w = weight[k];
      // Cb and Cr alternate, so the same channel of the next source sample lies two entries on: 0
      // and 2 are Cb, 1 and 3 are Cr.
      const std::uint16_t* at = blended + 2 * (column[k] - lowest);
      const std::uint32_t blue = (at[0] * (256 - w) + at[2] * w + 32768) >> 16;
      const std::uint32_t red = (at[1] * (256 - w) + at[3] * w + 32768) >> 16;
      // Row and column coverage multiply. At the corner of an opaque quad covering half the block
      // each way, 128 and 128 give 64, a quarter of full alpha.
      const auto alpha = static_cast<std::uint32_t>((rowAlpha * coverage[k] + 128) >> 8);
      std::uint8_t* pair = out + 2 * k;
      if (alpha >= 256) {
        pair[0] = static_cast<std::uint8_t>(blue);
        pair[1] = static_cast<std::uint8_t>(red);
      } else {
        pair[0] = static_cast<std::uint8_t>((blue * alpha + pair[0] * (256 - alpha) + 128) >> 8);
        pair[1] = static_cast<std::uint8_t>((red * alpha + pair[1] * (256 - alpha) + 128) >> 8);
      }
    }
  }

  // The scaler only borrows the pictures, the geometry and the scratch, so they must outlive it.
  const PixelBuffer& source_;
  const QuadGeometry& geometry_;
  PixelBuffer& into_;
  int alpha_;
  DrawScratch& scratch_;
  // Written by columns() and describes the table filled last, so it may only be read after that
  // call.
  bool fullyCovered_ = true;
};

// Any source, keyed or not: each luma pixel and each chroma block sampled on its own in
// floating point, as premultiplied colour laid over in video-range codes.
void placeSampled(const Quad& quad, const QuadGeometry& geometry, PixelBuffer& into,
                  float opacity, DrawScratch& scratch) {
  const SourceSampler sampler(*quad.pixels, quad.seeThroughBlack);
  const QuadGeometry::Axis& across = geometry.across;
  const QuadGeometry::Axis& down = geometry.down;
  auto& samples = scratch.samples;

  const std::int64_t count = across.end - across.first;
  if (samples.size() < static_cast<std::size_t>(count)) samples.resize(static_cast<std::size_t>(count));
  // The source positions across are the same for every row, so they are worked out once. The
  // chroma pass below overwrites them.
  for (std::int64_t k = 0; k < count; ++k) {
    samples[static_cast<std::size_t>(k)].position =
        across.source(static_cast<double>(across.first + k) + 0.5);
  }
  const PixelPlane& luma = into.plane(0);
  for (std::int64_t y = down.first; y < down.end; ++y) {
    const double v = down.source(static_cast<double>(y) + 0.5);
    std::uint8_t* out = rowOf(luma, y) + across.first;
    for (std::int64_t k = 0; k < count; ++k) {
      const auto sample = sampler.at(samples[static_cast<std::size_t>(k)].position, v);
      const Bt709::PremultipliedCodes codes = Bt709::codes(sample.colour, sample.alpha);
      // The codes already carry the sample's alpha, so they are scaled by opacity alone, while the
      // old pixel gives way by alpha times opacity. Alpha 0.5 at opacity 0.5 keeps 0.75 of what
      // was there.
      out[k] = code(codes.luma * opacity + out[k] * (1 - sample.alpha * opacity));
    }
  }

  const PixelPlane& chroma = into.plane(1);
  const auto [firstColumn, endColumn] = blocks(across, chroma.width);
  const auto [firstRow, endRow] = blocks(down, chroma.rows);
  const std::int64_t columns = endColumn - firstColumn;
  if (columns <= 0) return;
  if (samples.size() < static_cast<std::size_t>(columns)) samples.resize(static_cast<std::size_t>(columns));
  for (std::int64_t k = 0; k < columns; ++k) {
    const Block block = blockOf(firstColumn + k, into.width(), across.first, across.end);
    // Not halved as in VideoScaler::chroma, because the sampler is given positions in the same
    // source pixels for both planes.
    samples[static_cast<std::size_t>(k)].position = across.source(block.centre);
    samples[static_cast<std::size_t>(k)].coverage = block.coverage;
  }
  for (std::int64_t row = firstRow; row < endRow; ++row) {
    const Block block = blockOf(row, into.height(), down.first, down.end);
    const double v = down.source(block.centre);
    std::uint8_t* out = rowOf(chroma, row) + 2 * firstColumn;
    for (std::int64_t k = 0; k < columns; ++k) {
      const DrawScratch::Sample& column = samples[static_cast<std::size_t>(k)];
      const auto sample = sampler.at(column.position, v);
      const Bt709::PremultipliedCodes codes = Bt709::codes(sample.colour, sample.alpha);
      // An opaque sample in a corner block covered by half each way gets a share of 0.25, so 0.75
      // of the old chroma stays.
      const float share = opacity * block.coverage * column.coverage;
      const float keep = 1 - sample.alpha * share;
      out[2 * k] = code(codes.blue * share + out[2 * k] * keep);
      out[2 * k + 1] = code(codes.red * share + out[2 * k + 1] * keep);
    }
  }
}

}  // namespace

// Video-range black is luma 16 with both chroma channels at the neutral 128. Only the visible
// width is written, twice over for chroma's byte pairs, and any padding at the row's end is left
// alone.
void fillBlack(PixelBuffer& into) {
  const PixelPlane& luma = into.plane(0);
  const PixelPlane& chroma = into.plane(1);
  for (std::int64_t row = 0; row < luma.rows; ++row) {
    std::memset(rowOf(luma, row), 16, static_cast<std::size_t>(luma.width));
  }
  for (std::int64_t row = 0; row < chroma.rows; ++row) {
    std::memset(rowOf(chroma, row), 128, static_cast<std::size_t>(2 * chroma.width));
  }
}

// The geometry must already lie within the picture, since the luma loops write wherever it points.
// Unless the quad is opaque the old pixels are read and mixed in, so the picture has to be filled
// beforehand and quads laid from back to front.
void place(const Quad& quad, const QuadGeometry& geometry, PixelBuffer& into,
           DrawScratch& scratch) {
  const float opacity = quad.opacity >= 1 ? 1.0f : static_cast<float>(quad.opacity);
  // Keying gives each pixel an alpha of its own, which the fixed-point scaler has no place for, so
  // a keyed '420v' source is sampled too.
  if (quad.pixels->format() == Platform::PixelFormat::yuv420VideoRange && !quad.seeThroughBlack) {
    // Opacity is rounded to 256 steps, so 0.999 already becomes 256 and takes the opaque path.
    VideoScaler scaler(*quad.pixels, geometry, into, fixed(opacity), scratch);
    scaler.luma();
    scaler.chroma();
    return;
  }
  placeSampled(quad, geometry, into, opacity, scratch);
}

}  // namespace RenderKit::VideoRangePainter
