#pragma once

#include <cstdint>

#include "Platform/Media/PixelBuffer.h"

namespace RenderKit::FilmGrain {

// The grain is a fixed 256 × 256 pattern of steps −1, 0 and +1 (a quarter, a half and a
// quarter of the places), repeated over the picture from its top-left pixel without scaling.
// Its levels come from a 64-bit linear congruential generator started at 1: for each pixel,
// row by row, state = state × 6364136223846793005 + 1442695040888963407 (mod 2^64), and the top
// two bits pick one of the levels 0, 128, 128, 255, read as steps −1, 0, 0, +1.
inline constexpr int size = 256;

// The step at a pixel of the picture.
int step(std::int64_t x, std::int64_t y);

// Adds the grain: one luma code per step in '420v' pictures, leaving black (16 and below) and
// white (235 and above) alone; in 'BGRA' pictures one part in 219 of each colour channel,
// scaled down within 1/219 of black or white so that no channel is pushed past either.
void apply(Platform::PixelBuffer& picture);

}  // namespace RenderKit::FilmGrain
