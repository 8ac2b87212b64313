/*
 * Reduces a picture to a small grid of averaged bytes and scores how much two such grids differ.
 * The allocating form of grid hands its buffer to the other one, which checks the furthest byte it
 * will read, works out the offsets once and then averages. Two finished grids go to motion, which
 * reports the most changed block. Nothing is kept between calls, so the caller holds on to the
 * earlier grid.
 */
#include "SoundKit/Measure/ClapPicture.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace SoundKit::ClapPicture {

namespace {

constexpr int sampleRows = rows * region;        // 144
constexpr int sampleColumns = columns * region;  // 256

// Sample k of n across a length, at the centre of its band.
std::int64_t sampleAt(std::int64_t k, std::int64_t n, std::int64_t length) {
  // Stays below `length` for every k under n, as both divisions round down: sample 255 of 256
  // across 1920 pixels is 3 + 1912 = 1915.
  return length / (2 * n) + (k * length) / n;
}

}  // namespace

std::vector<std::uint8_t> grid(std::span<const std::uint8_t> bytes, int width, int height,
                               int bytesPerRow, int bytesPerPixel) {
  std::vector<std::uint8_t> cellValues(cells, 0);
  grid(bytes, width, height, bytesPerRow, bytesPerPixel,
       std::span<std::uint8_t, cells>(cellValues));
  return cellValues;
}

void grid(std::span<const std::uint8_t> bytes, int width, int height, int bytesPerRow,
          int bytesPerPixel, std::span<std::uint8_t, cells> cellValues) {
  // Cleared before the checks, so that an early return leaves zeros and not the cells of the
  // previous picture.
  std::ranges::fill(cellValues, std::uint8_t{0});
  // The single range check below needs steps that are not negative: only then does the last sample
  // have the largest offset.
  if (width < columns || height < rows || bytesPerRow < 0 || bytesPerPixel < 1) return;
  const std::int64_t channel = bytesPerPixel >= 4 ? 1 : 0;
  // The last sample row and column lie inside the picture; every byte read must be in range.
  const std::int64_t lastRead = sampleAt(sampleRows - 1, sampleRows, height) * bytesPerRow +
                                sampleAt(sampleColumns - 1, sampleColumns, width) * bytesPerPixel +
                                channel;
  if (lastRead >= std::int64_t(bytes.size())) return;

  // Where each sample row and sample column starts, worked out once.
  std::array<std::int64_t, sampleRows> rowStarts;
  for (int k = 0; k < sampleRows; ++k) {
    rowStarts[std::size_t(k)] = sampleAt(k, sampleRows, height) * bytesPerRow;
  }
  std::array<std::int64_t, sampleColumns> columnStarts;
  for (int m = 0; m < sampleColumns; ++m) {
    columnStarts[std::size_t(m)] = sampleAt(m, sampleColumns, width) * bytesPerPixel + channel;
  }
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < columns; ++c) {
      int sum = 0;
      for (std::size_t k = 0; k < region; ++k) {
        const std::int64_t row = rowStarts[region * r + k];
        for (std::size_t m = 0; m < region; ++m) {
          sum += bytes[static_cast<std::size_t>(row + columnStarts[region * c + m])];
        }
      }
      // Sixteen bytes sum to at most 4080, so the truncated mean is at most 255 and fits the cell.
      cellValues[r * columns + c] = static_cast<std::uint8_t>(sum / (region * region));
    }
  }
}

double motion(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after) {
  if (before.size() != cells || after.size() != cells) return 0;
  // The largest block sum counts, not the mean of the grid: one block changing by 40 in each cell
  // sums to 640 and scores 40, where a mean over all 2304 cells would give about 0.28.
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
