#pragma once

#include <algorithm>
#include <cstdint>

#include "Platform/Media/PixelBuffer.h"
#include "RenderKit/Drawing/DrawScratch.h"
#include "RenderKit/Drawing/QuadGeometry.h"
#include "RenderKit/Drawing/SourceRows.h"

namespace RenderKit {

// Both planes of a '420v' source resampled at the same places, one destination row at a time:
// luma samples and (Cb, Cr) sample pairs, 7 fraction bits, per destination column. Works in the
// scratch's two resamplers and sample rows.
class VideoSamples {
 public:
  VideoSamples(const Platform::PixelBuffer& source, DrawScratch& scratch)
      : luma_(source.plane(0)), chroma_(source.plane(1)), scratch_(scratch) {}

  // `positionOf(k)`: where destination column k samples, across, in source luma pixels.
  template <class PositionOf>
  void setColumns(std::int64_t count, PositionOf&& positionOf) {
    scratch_.first.setColumns(count, luma_.width, 1,
                              [&](std::int64_t k) { return tapAt(positionOf(k), luma_.width); });
    scratch_.second.setColumns(count, chroma_.width, 2, [&](std::int64_t k) {
      return tapAt(positionOf(k) / 2, chroma_.width);
    });
    lumaSamples_ = room(scratch_.firstSamples, static_cast<std::size_t>(count));
    chromaSamples_ = room(scratch_.secondSamples, static_cast<std::size_t>(2 * count));
  }

  // Every destination pixel the axis draws samples at its centre.
  void setPixelCentres(const QuadGeometry::Axis& across) {
    setColumns(across.end - across.first, [&](std::int64_t k) {
      return across.source(static_cast<double>(across.first + k) + 0.5);
    });
  }

  // The source rows around `v` (down, in source luma pixels).
  void startRow(double v) {
    const auto lumaTap = tapAt(v, luma_.rows);
    scratch_.first.blend(
        rowOf(luma_, lumaTap.index),
        rowReadingOn(luma_, std::min<std::int64_t>(lumaTap.index + 1, luma_.rows - 1)),
        lumaTap.weight);
    const auto chromaTap = tapAt(v / 2, chroma_.rows);
    scratch_.second.blend(
        rowOf(chroma_, chromaTap.index),
        rowReadingOn(chroma_, std::min<std::int64_t>(chromaTap.index + 1, chroma_.rows - 1)),
        chromaTap.weight);
  }

  // Columns [first, end) of the row, into `luma()[k]` and `chroma()[2 k]`, `chroma()[2 k + 1]`.
  void sample(std::int64_t first, std::int64_t end) {
    scratch_.first.sample(first, end, lumaSamples_);
    scratch_.second.sample(first, end, chromaSamples_);
  }

  const std::uint16_t* luma() const { return lumaSamples_; }
  const std::uint16_t* chroma() const { return chromaSamples_; }

 private:
  const Platform::PixelPlane& luma_;
  const Platform::PixelPlane& chroma_;
  DrawScratch& scratch_;
  std::uint16_t* lumaSamples_ = nullptr;
  std::uint16_t* chromaSamples_ = nullptr;
};

}  // namespace RenderKit
