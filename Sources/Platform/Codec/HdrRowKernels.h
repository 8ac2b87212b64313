#pragma once

#include <cstdint>
#include <cstring>

#include "Platform/Codec/ToneMap.h"

namespace Platform {

// Tone maps one row of zimg's linear BT.709 light, when `toneMap` is given, and finishes it into
// its luma codes and its colour differences at full width, pixel by pixel in one pass: the tone
// map works on the brightest of the three components, so that hues keep their ratios, and the
// display gamma follows. Light left above white (a stream brighter than it says) is clipped only
// where its codes reach the ends of their range, as zimg clips it, never component by
// component, which would turn its hue. `finishHdrRow` runs the AVX2 version on processors that
// have AVX2 and FMA, else the plain one. Where their roundings differ, the AVX2 version's luma
// code is the plain one's or one next to it, and its colour differences lie within 1e-5 of the
// plain one's.
void finishHdrRow(const MobiusToneMap* toneMap, const float* red, const float* green,
                  const float* blue, std::int64_t width, std::uint8_t* luma, float* fullBlue,
                  float* fullRed);
void finishHdrRowPlain(const MobiusToneMap* toneMap, const float* red, const float* green,
                       const float* blue, std::int64_t width, std::uint8_t* luma, float* fullBlue,
                       float* fullRed);
void finishHdrRowAvx2(const MobiusToneMap* toneMap, const float* red, const float* green,
                      const float* blue, std::int64_t width, std::uint8_t* luma, float* fullBlue,
                      float* fullRed);
// Whether this processor runs the AVX2 version.
bool finishHdrRowHasAvx2();

namespace HdrRow {

// BT.709's luma weights and the scales of its colour differences.
inline constexpr float redWeight = 0.2126f;
inline constexpr float blueWeight = 0.0722f;
inline constexpr float greenWeight = 1 - redWeight - blueWeight;
inline constexpr float blueScale = 1 / (2 * (1 - blueWeight));
inline constexpr float redScale = 1 / (2 * (1 - redWeight));

// The least light and the most that the display gamma tells apart.
inline constexpr float darkestLight = 0x1p-40f;
inline constexpr float brightestLight = 0x1p16f;

// The polynomials of the display gamma (below), lowest power first.
inline constexpr float logOfMantissa[5]{0.5849625007211562f, 0.48048699354969565f,
                                        -0.08003486933437572f, 0.01942351561363151f,
                                        -0.00490254226307113f};
inline constexpr float powerOfFraction[5]{1.414213562373095f, 0.49011059124645084f,
                                          0.08493182952407255f, 0.009885702083852444f,
                                          0.0008543943408337641f};

// The BT.709 display gamma (the inverse of BT.1886's 2.4 power) of light, as
// 2^(log2(light) / 2.4) with both parts by polynomial, without a branch or a table: log2 of the
// mantissa and 2^ of the fraction are the Chebyshev interpolants of degree 4 on [1, 2) and
// [0, 1), in powers of t = 2m - 3 and t = 2f - 1, within 1.2e-4 and 3.5e-6 of the functions,
// which keeps the result within 4e-5 of itself: a hundredth of an 8-bit code.
inline float displayGamma(float light) {
  const float above = light > darkestLight ? light : darkestLight;  // not a number: 0 as well
  const float x = above < brightestLight ? above : brightestLight;
  std::int32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const auto exponent = static_cast<float>((bits >> 23) - 127);
  const std::int32_t mantissaBits = (bits & 0x007fffff) | 0x3f800000;
  float mantissa;
  std::memcpy(&mantissa, &mantissaBits, sizeof mantissa);
  const float t = 2 * mantissa - 3;
  const float* l = logOfMantissa;
  const float mantissaLog = l[0] + t * (l[1] + t * (l[2] + t * (l[3] + t * l[4])));
  const float power = (exponent + mantissaLog) * (1 / 2.4f);              // in (-17, 7]
  const std::int32_t whole = static_cast<std::int32_t>(power + 32) - 32;  // its floor
  const float u = 2 * (power - static_cast<float>(whole)) - 1;
  const float* p = powerOfFraction;
  const float fraction = p[0] + u * (p[1] + u * (p[2] + u * (p[3] + u * p[4])));
  std::int32_t resultBits;
  std::memcpy(&resultBits, &fraction, sizeof resultBits);
  resultBits += whole * (1 << 23);
  float result;
  std::memcpy(&result, &resultBits, sizeof result);
  return result;
}

// A video-range code of a value: scaled, offset, rounded and clipped to a byte.
inline std::uint8_t videoCode(float value, float scale, float offset) {
  const float code = value * scale + offset + 0.5f;
  const float low = code > 0.0f ? code : 0.0f;
  return static_cast<std::uint8_t>(static_cast<std::int32_t>(low < 255.0f ? low : 255.0f));
}

}  // namespace HdrRow

}  // namespace Platform
