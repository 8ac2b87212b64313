#pragma once

namespace RenderKit::Bt709 {

// The BT.709 luma weights and the video-range code scale: Y' = 16 + 219 · (Kr R' + Kg G' + Kb B'),
// Cb = 128 + 224 · (B' − Y') / (2 (1 − Kb)), Cr = 128 + 224 · (R' − Y') / (2 (1 − Kr)).
inline constexpr double kr = 0.2126;
inline constexpr double kb = 0.0722;
inline constexpr double kg = 1 - kr - kb;
inline constexpr double blueSpan = 2 * (1 - kb);  // B' − Y' over Pb
inline constexpr double redSpan = 2 * (1 - kr);   // R' − Y' over Pr

// Colour in R'G'B' (0 … 1 for colours in range), optionally premultiplied by an alpha.
struct Rgb {
  float red;
  float green;
  float blue;
};

// Video-range codes of a colour premultiplied by `alpha`: black at alpha 1 gives (16, 128, 128),
// full transparency (0, 0, 0). Laying such a colour over a video-range picture is
// code + (1 − alpha) × picture, the same as laying it over the picture's R'G'B'.
struct PremultipliedCodes {
  float luma;
  float blue;
  float red;
};

inline PremultipliedCodes codes(Rgb premultiplied, float alpha) {
  const float y = static_cast<float>(kr) * premultiplied.red +
                  static_cast<float>(kg) * premultiplied.green +
                  static_cast<float>(kb) * premultiplied.blue;
  return {16 * alpha + 219 * y,
          128 * alpha + static_cast<float>(224 / blueSpan) * (premultiplied.blue - y),
          128 * alpha + static_cast<float>(224 / redSpan) * (premultiplied.red - y)};
}

// The R'G'B' colour of opaque video-range codes.
inline Rgb colour(float luma, float blue, float red) {
  const float y = (luma - 16) * (1.0f / 219);
  const float pb = (blue - 128) * (1.0f / 224);
  const float pr = (red - 128) * (1.0f / 224);
  return {
      y + static_cast<float>(redSpan) * pr,
      y - static_cast<float>(kb * blueSpan / kg) * pb - static_cast<float>(kr * redSpan / kg) * pr,
      y + static_cast<float>(blueSpan) * pb};
}

}  // namespace RenderKit::Bt709
