#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/RealTime/KeptStorage.h"
#include "RenderKit/Drawing/QuadGeometry.h"
#include "RenderKit/Drawing/RowKernels.h"

namespace RenderKit {

// Bilinear resampling of one destination row at a time, in fixed point. Source rows hold
// `channels` 8-bit samples per pixel. Each destination row blends the two source rows around
// it once, over just the source pixels its columns read, then samples that blended row at the
// destination columns asked for; results keep 7 fraction bits (value × 128).
class RowResampler {
 public:
  // The destination columns' taps; `tapOf(k)` gives column k's tap.
  template <class TapOf>
  void setColumns(std::int64_t count, std::int64_t extent, int channels, TapOf&& tapOf) {
    count_ = count;
    extent_ = extent;
    channels_ = channels;
    Platform::growTo(taps_, static_cast<std::size_t>(count));
    for (std::int64_t k = 0; k < count; ++k) taps_[static_cast<std::size_t>(k)] = tapOf(k);
    plan();
  }

  std::int64_t count() const { return count_; }
  // The first and last source pixel the columns read; a source row must hold these (and the
  // pixel after the last, where the row has one).
  std::int32_t lowest() const { return lowest_; }
  std::int32_t last() const {
    return static_cast<std::int32_t>(highest_ + 1 < extent_ ? highest_ + 1 : highest_);
  }

  // Blends source rows `top` and `bottom` (pointing at source pixel 0) with `weight` (0 … 1)
  // of the bottom one, for the columns to sample next.
  void blend(const std::uint8_t* top, const std::uint8_t* bottom, float weight);

  // out[k × channels + c] for destination columns k in [first, end) of the blended rows.
  void sample(std::int64_t first, std::int64_t end, std::uint16_t* out) const;

  // The columns as the row kernels read them.
  HorizontalPlan horizontal() const;

  // A weight 0 … 1 with 8 fraction bits, 0 … 256.
  static int fixed(double weight) { return static_cast<int>(weight * 256 + 0.5); }

 private:
  void plan();

  std::vector<QuadGeometry::Tap> taps_;
  std::vector<std::int32_t> offsets_;
  std::vector<std::uint32_t> weights_;
  std::vector<std::uint8_t> groupFits_;
  std::vector<std::uint8_t> groupMasks_;
  std::vector<std::uint16_t> blended_;
  std::int64_t count_ = 0;
  std::int64_t extent_ = 0;
  int channels_ = 1;
  std::int32_t lowest_ = 0;
  std::int32_t highest_ = 0;
  // Every column reads one source pixel whole, the next one each time.
  bool identity_ = false;
};

}  // namespace RenderKit
