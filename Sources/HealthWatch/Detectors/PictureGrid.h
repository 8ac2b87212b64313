#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>

#include "Platform/Media/PixelBuffer.h"

namespace HealthWatch {

// The number of cells across and down a picture.
struct GridSize {
  int columns;
  int rows;
  bool operator==(const GridSize&) const = default;
};

// The points at which the picture detectors look: the centre of each of 128 × 72 cells.
inline constexpr GridSize pictureGrid{128, 72};

namespace PictureGrid {

// The centre of cell `index` of `cells` over `length` samples,
// (index × length + ⌊length / 2⌋) ÷ cells in whole numbers, worked out so that it cannot
// overflow whatever the length.
constexpr std::int64_t centre(std::int64_t index, std::int64_t length, std::int64_t cells) {
  const std::int64_t whole = length / cells;
  const std::int64_t rest = length % cells;
  return index * whole + (index * rest + length / 2) / cells;
}

// The bytes of a plane, row padding included.
inline std::span<const std::uint8_t> bytesOf(const Platform::PixelPlane& plane) {
  return {plane.data, plane.bytesPerRow * static_cast<std::size_t>(plane.rows)};
}

// Calls `visit(sample, count)` at every point of `pictureGrid`, row by row, with the bytes of
// the sample of `bytesPerSample` bytes there that lie within both the block and its first
// height × bytesPerRow bytes: `count` is less than `bytesPerSample` for a sample cut by the end,
// and a sample wholly past the end is passed over. Nothing is visited for a width or height
// below 1. Allocates nothing.
template <class Visit>
void walk(std::span<const std::uint8_t> block, std::int64_t width, std::int64_t height,
          std::int64_t bytesPerRow, std::int64_t bytesPerSample, Visit&& visit) {
  if (width < 1 || height < 1 || bytesPerRow < 0 || bytesPerSample < 1) return;
  std::int64_t end = 0;
  if (__builtin_mul_overflow(height, bytesPerRow, &end)) end = INT64_MAX;
  if (static_cast<std::uint64_t>(end) > block.size()) end = static_cast<std::int64_t>(block.size());

  // Offsets grow along a row and down the picture, so the first one past the end closes the
  // row, or the walk.
  std::array<std::int64_t, pictureGrid.columns> columnOffsets{};
  std::size_t columns = 0;
  for (; columns < columnOffsets.size(); ++columns) {
    const auto x = centre(static_cast<std::int64_t>(columns), width, pictureGrid.columns);
    if (__builtin_mul_overflow(x, bytesPerSample, &columnOffsets[columns])) break;
    if (columnOffsets[columns] >= end) break;
  }
  for (std::int64_t i = 0; i < pictureGrid.rows; ++i) {
    std::int64_t rowStart = 0;
    if (__builtin_mul_overflow(centre(i, height, pictureGrid.rows), bytesPerRow, &rowStart) ||
        rowStart >= end) {
      return;
    }
    for (std::size_t j = 0; j < columns; ++j) {
      std::int64_t start = 0;
      if (__builtin_add_overflow(rowStart, columnOffsets[j], &start) || start >= end) break;
      visit(block.data() + start, static_cast<std::size_t>(std::min(bytesPerSample, end - start)));
    }
  }
}

}  // namespace PictureGrid

}  // namespace HealthWatch
