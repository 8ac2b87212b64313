#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/RealTime/KeptStorage.h"
#include "RenderKit/Drawing/QuadGeometry.h"

namespace RenderKit {

// Bilinear resampling of one destination row at a time, in fixed point. Source rows hold
// `Channels` 8-bit samples per pixel. Each destination row blends the two source rows around it
// once, over just the source pixels its columns read, then samples that blended row at every
// destination column; results keep 8 fraction bits (value × 256).
class RowResampler {
 public:
  // The destination columns' taps; `tapOf(k)` gives column k's tap.
  template <class TapOf>
  void setColumns(std::int64_t count, std::int64_t extent, TapOf&& tapOf) {
    const auto size = static_cast<std::size_t>(count);
    Platform::growTo(columns_, size);
    count_ = count;
    extent_ = extent;
    for (std::int64_t k = 0; k < count; ++k) {
      const QuadGeometry::Tap tap = tapOf(k);
      const int take = fixed(tap.weight);
      columns_[static_cast<std::size_t>(k)] = {tap.index, static_cast<std::uint16_t>(256 - take),
                                               static_cast<std::uint16_t>(take)};
    }
    lowest_ = columns_[0].offset;
    highest_ = columns_[size - 1].offset;
    identity_ = highest_ - lowest_ == count - 1;
    for (std::size_t k = 0; identity_ && k < size; ++k) identity_ = columns_[k].take == 0;
    for (std::size_t k = 0; k < size; ++k) columns_[k].offset -= lowest_;
    findPeriod();
  }

  std::int64_t count() const { return count_; }
  // The first and last source pixel the columns read; a source row must hold these (and the
  // pixel after the last, where the row has one).
  std::int32_t lowest() const { return lowest_; }
  std::int32_t last() const {
    return static_cast<std::int32_t>(highest_ + 1 < extent_ ? highest_ + 1 : highest_);
  }
  // Every column reads one source pixel whole, the next one each time.
  bool identity() const { return identity_; }

  // out[k × Channels + c] for the destination columns, from source rows `top` and `bottom`
  // (pointing at source pixel 0) mixed with `weight` (0 … 1) of the bottom one.
  template <int Channels>
  void sample(const std::uint8_t* top, const std::uint8_t* bottom, float weight,
              std::uint16_t* out) {
    blend<Channels>(top, bottom, fixed(weight));
    const std::uint16_t* rows = blended_.data();
    if (identity_) {
      for (std::int64_t k = 0; k < count_ * Channels; ++k) out[k] = rows[k];
      return;
    }
    if (period_.length == 0) {
      across<Channels>(rows, 0, count_, out);
      return;
    }
    across<Channels>(rows, 0, period_.first, out);
    switch (period_.length) {
      case 1:
        periodic<Channels, 1>(rows, out);
        break;
      case 2:
        periodic<Channels, 2>(rows, out);
        break;
      case 3:
        periodic<Channels, 3>(rows, out);
        break;
      default:
        periodic<Channels, 4>(rows, out);
        break;
    }
    across<Channels>(rows, period_.first + period_.count, count_, out);
  }

  // A weight 0 … 1 with 8 fraction bits, 0 … 256.
  static int fixed(double weight) { return static_cast<int>(weight * 256 + 0.5); }

 private:
  // Columns [first, end) of a row of values × 256, keeping 8 fraction bits.
  template <int Channels>
  void across(const std::uint16_t* rows, std::int64_t first, std::int64_t end,
              std::uint16_t* out) const {
    const Column* columns = columns_.data();
    for (std::int64_t k = first; k < end; ++k) {
      const Column column = columns[k];
      const std::uint16_t* at = rows + column.offset * Channels;
      for (int c = 0; c < Channels; ++c) {
        out[k * Channels + c] =
            static_cast<std::uint16_t>((at[c] * std::uint32_t{column.keep} +
                                        at[c + Channels] * std::uint32_t{column.take} + 128) >>
                                       8);
      }
    }
  }

  // The periodic run of columns: every `Length` columns the same weights, `advance` source
  // pixels further on. The weights stay in registers and no column is looked up.
  template <int Channels, int Length>
  void periodic(const std::uint16_t* rows, std::uint16_t* out) const {
    Column phase[Length];
    for (int j = 0; j < Length; ++j)
      phase[j] = columns_[static_cast<std::size_t>(period_.first + j)];
    const std::int64_t repeats = period_.count / Length;
    const std::uint16_t* base = rows;
    std::uint16_t* to = out + period_.first * Channels;
    for (std::int64_t m = 0; m < repeats; ++m) {
      for (int j = 0; j < Length; ++j) {
        const std::uint16_t* at = base + phase[j].offset * Channels;
        for (int c = 0; c < Channels; ++c) {
          to[j * Channels + c] =
              static_cast<std::uint16_t>((at[c] * std::uint32_t{phase[j].keep} +
                                          at[c + Channels] * std::uint32_t{phase[j].take} + 128) >>
                                         8);
        }
      }
      base += period_.advance * Channels;
      to += Length * Channels;
    }
  }

  // Scaling by a ratio of small whole numbers (2 : 3, 1 : 2 …) repeats its columns' weights:
  // finds the longest such run, of up to four columns a period, away from the clamped edges.
  void findPeriod() {
    period_ = {};
    const Column* columns = columns_.data();
    for (int length = 1; length <= 4; ++length) {
      const std::int64_t first = length;
      if (first + 2 * length > count_) break;
      const std::int32_t advance = columns[first + length].offset - columns[first].offset;
      std::int64_t end = first + length;
      while (end < count_ && columns[end].offset == columns[end - length].offset + advance &&
             columns[end].keep == columns[end - length].keep) {
        ++end;
      }
      const std::int64_t run = (end - first) / length * length;
      if (run >= 16 && run > period_.count) period_ = {length, advance, first, run};
    }
  }

  template <int Channels>
  void blend(const std::uint8_t* top, const std::uint8_t* bottom, int weight) {
    const std::int64_t pixels = highest_ - lowest_ + 2;
    const auto size = static_cast<std::size_t>(pixels * Channels);
    Platform::growTo(blended_, size);
    std::uint16_t* out = blended_.data();
    const std::uint8_t* a = top + static_cast<std::ptrdiff_t>(lowest_) * Channels;
    const std::uint8_t* b = bottom + static_cast<std::ptrdiff_t>(lowest_) * Channels;
    const std::int64_t read = (last() - lowest_ + 1) * Channels;
    if (weight == 0) {
      for (std::int64_t k = 0; k < read; ++k) out[k] = static_cast<std::uint16_t>(a[k] << 8);
    } else {
      const auto upper = static_cast<std::uint16_t>(256 - weight);
      const auto lower = static_cast<std::uint16_t>(weight);
      for (std::int64_t k = 0; k < read; ++k) {
        out[k] = static_cast<std::uint16_t>(a[k] * upper + b[k] * lower);
      }
    }
    // Past the row's end the last pixel repeats (it is read with weight 0).
    for (std::int64_t k = read; k < pixels * Channels; ++k) out[k] = out[k - Channels];
  }

  // A destination column reads source pixels offset and offset + 1 (counted from `lowest_`)
  // with weights keep and take, 256 together.
  struct Column {
    std::int32_t offset;
    std::uint16_t keep;
    std::uint16_t take;
  };

  std::vector<Column> columns_;
  struct Period {
    int length = 0;
    std::int32_t advance = 0;
    std::int64_t first = 0;
    std::int64_t count = 0;
  } period_;
  std::vector<std::uint16_t> blended_;
  std::int64_t count_ = 0;
  std::int64_t extent_ = 0;
  std::int32_t lowest_ = 0;
  std::int32_t highest_ = 0;
  bool identity_ = false;
};

}  // namespace RenderKit
