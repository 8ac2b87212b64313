/*
 * Turns rows of screen pixels into separate luma and colour-difference planes, choosing between
 * two implementations by what the processor can run.
 */
#include "Platform/Capture/Screen/ScreenRows.h"

namespace Platform {

namespace {

std::uint8_t screenRowCode(const ScreenRow::Weights& w, std::int32_t r, std::int32_t g,
                           std::int32_t b) {
  // The offset includes a half, 16384, so the shift rounds: white's luma is (28142 * 255 + 540672)
  // >> 15 = 235.
  return static_cast<std::uint8_t>((w.red * r + w.green * g + w.blue * b + w.offset) >> 15);
}

}  // namespace

// Also finishes the AVX2 version's rows, whose last 0 to 15 pixels do not fill a block.
void screenRowToYCbCrPlain(const std::uint8_t* bgrx, std::size_t count, std::uint8_t* luma,
                           std::uint8_t* blue, std::uint8_t* red) {
  for (std::size_t x = 0; x < count; ++x) {
    const std::int32_t b = bgrx[4 * x];
    const std::int32_t g = bgrx[4 * x + 1];
    const std::int32_t r = bgrx[4 * x + 2];
    luma[x] = screenRowCode(ScreenRow::luma, r, g, b);
    blue[x] = screenRowCode(ScreenRow::blueDifference, r, g, b);
    red[x] = screenRowCode(ScreenRow::redDifference, r, g, b);
  }
}

bool screenRowToYCbCrHasAvx2() {
  // Static, so the processor is asked once.
  static const bool has = __builtin_cpu_supports("avx2") != 0;
  return has;
}

void screenRowToYCbCr(const std::uint8_t* bgrx, std::size_t count, std::uint8_t* luma,
                      std::uint8_t* blue, std::uint8_t* red) {
  if (screenRowToYCbCrHasAvx2()) {
    screenRowToYCbCrAvx2(bgrx, count, luma, blue, red);
  } else {
    screenRowToYCbCrPlain(bgrx, count, luma, blue, red);
  }
}

}  // namespace Platform
