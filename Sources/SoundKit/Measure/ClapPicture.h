#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace SoundKit {

// A coarse sampling grid of a picture, and a motion score between two grids, for the clap
// check: a clap is a quick movement in a small part of the picture.
namespace ClapPicture {

inline constexpr int columns = 64;
inline constexpr int rows = 36;
// The side of the square regions: each cell averages 4 x 4 samples, and the motion score
// compares blocks of 4 x 4 cells.
inline constexpr int region = 4;
inline constexpr std::size_t cells = columns * rows;

// The 64 x 36 cell values of a picture, row by row from the top. Each cell is the mean of
// 4 x 4 samples at the centres of equal bands across the picture; a sample is the byte of its
// pixel, or the second byte (green of BGRA) when a pixel has 4 bytes or more. A picture
// smaller than 64 x 36, or one whose bytes do not hold every pixel sampled, gives zeros.
std::vector<std::uint8_t> grid(std::span<const std::uint8_t> bytes, int width, int height,
                               int bytesPerRow, int bytesPerPixel);
// The same into cells the caller keeps, for a thread that makes a grid of every picture and
// must not allocate.
void grid(std::span<const std::uint8_t> bytes, int width, int height, int bytesPerRow,
          int bytesPerPixel, std::span<std::uint8_t, cells> into);

// The mean change per cell of the most changed block of 4 x 4 cells, 0 ... 255; 0 when either
// grid is not 2304 cells.
double motion(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);

}  // namespace ClapPicture

}  // namespace SoundKit
