#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform {

// A row of screen pixels (BGRX, full-range R'G'B') as BT.709 Y'CbCr in video range, one plane
// each, in 15-bit fixed point: each code is (weights · (R, G, B) + offset) / 32768, rounded,
// within a hundredth of a code of the exact matrix. `screenRowToYCbCr` runs the AVX2 version
// on processors that have AVX2, else the plain one; both give the same codes.
void screenRowToYCbCr(const std::uint8_t* bgrx, std::size_t count, std::uint8_t* luma,
                      std::uint8_t* blue, std::uint8_t* red);
void screenRowToYCbCrPlain(const std::uint8_t* bgrx, std::size_t count, std::uint8_t* luma,
                           std::uint8_t* blue, std::uint8_t* red);
void screenRowToYCbCrAvx2(const std::uint8_t* bgrx, std::size_t count, std::uint8_t* luma,
                          std::uint8_t* blue, std::uint8_t* red);
// Whether this processor runs the AVX2 version.
bool screenRowToYCbCrHasAvx2();

namespace ScreenRow {

struct Weights {
  std::int16_t red, green, blue;
  std::int32_t offset;
};

constexpr std::int16_t fixedPoint(double value) {
  return static_cast<std::int16_t>(value * 32768 + (value < 0 ? -0.5 : 0.5));
}
inline constexpr double lumaScale = 219.0 / 255;
inline constexpr double chromaScale = 224.0 / 255;
inline constexpr Weights luma{fixedPoint(0.2126 * lumaScale), fixedPoint(0.7152 * lumaScale),
                              fixedPoint(0.0722 * lumaScale), 16 * 32768 + 16384};
inline constexpr Weights blueDifference{fixedPoint(-0.2126 / 1.8556 * chromaScale),
                                        fixedPoint(-0.7152 / 1.8556 * chromaScale),
                                        fixedPoint(0.5 * chromaScale), 128 * 32768 + 16384};
inline constexpr Weights redDifference{
    fixedPoint(0.5 * chromaScale), fixedPoint(-0.7152 / 1.5748 * chromaScale),
    fixedPoint(-0.0722 / 1.5748 * chromaScale), 128 * 32768 + 16384};

}  // namespace ScreenRow

}  // namespace Platform
