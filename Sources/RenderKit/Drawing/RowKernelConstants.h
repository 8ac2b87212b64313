#pragma once

// The arithmetic both row kernel sets share, so that they give the same codes. Everything here
// has internal linkage: the vector set's translation unit is built for another processor, and
// no function of it may stand in for one the rest of the program calls.
#include <cstdint>

#include "RenderKit/Drawing/Bt709.h"

namespace RenderKit::RowKernelConstants {
namespace {

// Samples carry 7 fraction bits.
constexpr float sampleUnit = 1.0f / 128;
constexpr float lumaBlack = 16 * 128;
constexpr float chromaZero = 128 * 128;

// The code of an opaque sample.
inline std::uint32_t opaque(std::uint32_t sample) { return (sample + 64) >> 7; }

// A sample laid over a code at alpha 0 … 256.
inline std::uint32_t over(std::uint32_t sample, std::uint32_t code, std::uint32_t alpha) {
  return (sample * alpha + code * ((256 - alpha) << 7) + 16384) >> 15;
}

// The nearest code of a value, within 0 … 255.
inline std::uint8_t code(float value) {
  const float rounded = value + 0.5f;
  return static_cast<std::uint8_t>(rounded < 0 ? 0.0f : rounded > 255 ? 255.0f : rounded);
}

// Weights of (blue, green, red, alpha) bytes in a code, with 15 fraction bits.
struct Weights {
  std::int32_t blue;
  std::int32_t green;
  std::int32_t red;
  std::int32_t alpha;
};

constexpr std::int32_t fixed(double weight) {
  return static_cast<std::int32_t>(weight * 32768 + (weight < 0 ? -0.5 : 0.5));
}

// A premultiplied colour of bytes (r, g, b) with alpha byte a has luma code
// 16 a / 255 + 219 (Kr r + Kg g + Kb b) / 255, and chroma codes 128 a / 255 plus 224 / 255 of
// its colour difference.
constexpr Weights lumaWeights{fixed(219 * Bt709::kb / 255), fixed(219 * Bt709::kg / 255),
                              fixed(219 * Bt709::kr / 255), fixed(16.0 / 255)};
constexpr double blueScale = 224 / (255 * Bt709::blueSpan);
constexpr double redScale = 224 / (255 * Bt709::redSpan);
constexpr Weights blueWeights{fixed(blueScale * (1 - Bt709::kb)), fixed(-blueScale* Bt709::kg),
                              fixed(-blueScale* Bt709::kr), fixed(128.0 / 255)};
constexpr Weights redWeights{fixed(-redScale * Bt709::kb), fixed(-redScale* Bt709::kg),
                             fixed(redScale*(1 - Bt709::kr)), fixed(128.0 / 255)};

// Samples of luma and chroma to R'G'B' × 255, at an opacity over what is there.
struct VideoToBgra {
  explicit VideoToBgra(float opacity)
      : luma(opacity * (255 / (219 * 128.0f))),
        blueFromCb(opacity * static_cast<float>(Bt709::blueSpan) * chroma),
        greenFromCb(opacity * static_cast<float>(Bt709::kb * Bt709::blueSpan / Bt709::kg) * chroma),
        greenFromCr(opacity * static_cast<float>(Bt709::kr * Bt709::redSpan / Bt709::kg) * chroma),
        redFromCr(opacity * static_cast<float>(Bt709::redSpan) * chroma),
        keep(1 - opacity),
        alpha(255 * opacity) {}

  static constexpr float chroma = 255 / (224 * 128.0f);
  float luma;
  float blueFromCb;
  float greenFromCb;
  float greenFromCr;
  float redFromCr;
  float keep;
  float alpha;
};

// The see-through-black key of an opaque video-range colour (codes as numbers): the colour in
// R'G'B', premultiplied by the key's alpha.
struct Keyed {
  float red;
  float green;
  float blue;
  float alpha;
};

constexpr float redFromPr = static_cast<float>(Bt709::redSpan);
constexpr float blueFromPb = static_cast<float>(Bt709::blueSpan);
constexpr float greenFromPb = static_cast<float>(Bt709::kb * Bt709::blueSpan / Bt709::kg);
constexpr float greenFromPr = static_cast<float>(Bt709::kr * Bt709::redSpan / Bt709::kg);
constexpr float keyFloor = 0.07f;
constexpr float keyRise = 0.23f;

inline float larger(float a, float b) { return a > b ? a : b; }
inline float smaller(float a, float b) { return a < b ? a : b; }

inline Keyed keyed(float luma, float blue, float red) {
  const float y = (luma - 16) * (1.0f / 219);
  const float pb = (blue - 128) * (1.0f / 224);
  const float pr = (red - 128) * (1.0f / 224);
  const float r = y + redFromPr * pr;
  const float g = y - greenFromPb * pb - greenFromPr * pr;
  const float b = y + blueFromPb * pb;
  const float alpha = smaller(larger((larger(larger(r, g), b) - keyFloor) / keyRise, 0.0f), 1.0f);
  return {smaller(r, alpha), smaller(g, alpha), smaller(b, alpha), alpha};
}

// Video-range codes of a premultiplied colour, as Bt709::codes has them.
constexpr float lumaOfRed = static_cast<float>(Bt709::kr);
constexpr float lumaOfGreen = static_cast<float>(Bt709::kg);
constexpr float lumaOfBlue = static_cast<float>(Bt709::kb);
constexpr float cbScale = static_cast<float>(224 / Bt709::blueSpan);
constexpr float crScale = static_cast<float>(224 / Bt709::redSpan);

}  // namespace
}  // namespace RenderKit::RowKernelConstants
