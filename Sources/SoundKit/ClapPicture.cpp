/*
 * Shrinks a picture to a small grid of averaged brightness-like byte values and measures how much
 * two such grids differ. `grid` answers unusable input with an all-zero grid of full size, which
 * `motion` still accepts.
 */
#include "SoundKit/ClapPicture.h"

#include <algorithm>
#include <cstdlib>

namespace SoundKit::ClapPicture {

namespace {

constexpr int sampleRows = rows * region;        // 144
constexpr int sampleColumns = columns * region;  // 256

// Sample k of n across a length, at the centre of its band.
std::int64_t sampleAt(std::int64_t k, std::int64_t n, std::int64_t length) {
  // For 144 samples over a length of 1440 this gives 5, 15, 25 and so on up to 1435, so the last
  // sample stays inside the length.
  return length / (2 * n) + (k * length) / n;
}

}  // namespace

std::vector<std::uint8_t> grid(std::span<const std::uint8_t> bytes, int width, int height,
                               int bytesPerRow, int bytesPerPixel) {
  std::vector<std::uint8_t> cellValues(cells, 0);
  if (width < columns || height < rows || bytesPerRow < 0 || bytesPerPixel < 1) return cellValues;
  const std::int64_t channel = bytesPerPixel >= 4 ? 1 : 0;
  // The last sample row and column lie inside the picture; every byte read must be in range.
  const std::int64_t lastRead = sampleAt(sampleRows - 1, sampleRows, height) * bytesPerRow +
                                sampleAt(sampleColumns - 1, sampleColumns, width) * bytesPerPixel +
                                channel;
  // Sample positions never decrease with their index, so this one check of the last byte covers
  // every read in the loops below.
  if (lastRead >= std::int64_t(bytes.size())) return cellValues;

  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      int sum = 0;
      for (int k = 0; k < region; ++k) {
        const std::int64_t y = sampleAt(region * r + k, sampleRows, height);
        for (int m = 0; m < region; ++m) {
          const std::int64_t x = sampleAt(region * c + m, sampleColumns, width);
          sum += bytes[static_cast<std::size_t>(y * bytesPerRow + x * bytesPerPixel + channel)];
        }
      }
      cellValues[static_cast<std::size_t>(r * columns + c)] =
          static_cast<std::uint8_t>(sum / (region * region));
    }
  }
  return cellValues;
}

// Gives the mean absolute change of the block of region x region cells that changed most, so
// movement in one spot is not diluted by a still remainder: a block whose cells all change by 10
// gives at least 10. The blocks stay within the grid only while `rows` and `columns` are multiples
// of `region`. Grids of the wrong size give 0, the same as no change.
double motion(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after) {
  if (before.size() != cells || after.size() != cells) return 0;
  int largest = 0;
  for (int top = 0; top < rows; top += region) {
    for (int left = 0; left < columns; left += region) {
      int sum = 0;
      for (int r = top; r < top + region; ++r) {
        for (int c = left; c < left + region; ++c) {
          const auto i = static_cast<std::size_t>(r * columns + c);
          sum += std::abs(int(after[i]) - int(before[i]));
        }
      }
      largest = std::max(largest, sum);
    }
  }
  return largest / double(region * region);
}

}  // namespace SoundKit::ClapPicture
