// The plain row kernels: the reference the vector ones must match code for code.
#include <algorithm>

#include "RenderKit/Drawing/RowKernelConstants.h"
#include "RenderKit/Drawing/RowKernels.h"

namespace RenderKit {

namespace {

using namespace RowKernelConstants;

// The weights add up to 256 (8 fraction bits), and dropping one bit leaves the 7 that samples
// carry. Codes 10 and 20 at weight 64 give 1920 + 1280 = 3200, stored as 1600 = 12.5 × 128. The
// largest result, 255 × 128 = 32640, fits in 16 bits.
void blendRows(const std::uint8_t* top, const std::uint8_t* bottom, int weight, std::int64_t count,
               std::uint16_t* out) {
  const auto keep = static_cast<std::uint32_t>(256 - weight);
  const auto take = static_cast<std::uint32_t>(weight);
  for (std::int64_t k = 0; k < count; ++k) {
    out[k] = static_cast<std::uint16_t>((top[k] * keep + bottom[k] * take + 1) >> 1);
  }
}

// Offsets count samples, not pixels, so the second tap of the same channel lies `channels` further
// on. It is read even when its weight is 0, so the row must stay readable past its last pixel.
// Weights of 256 together, shifted out by 8, keep the result at 7 fraction bits.
void resampleRow(const std::uint16_t* row, const HorizontalPlan& plan, std::int64_t first,
                 std::int64_t end, std::uint16_t* out) {
  const int channels = plan.channels;
  for (std::int64_t e = first; e < end; ++e) {
    const std::uint16_t* at = row + plan.offsets[e];
    const std::uint32_t weights = plan.weights[e];
    out[e] = static_cast<std::uint16_t>(
        (at[0] * (weights & 0xffff) + at[channels] * (weights >> 16) + 128) >> 8);
  }
}

void writeLuma(std::uint8_t* out, const std::uint16_t* samples, std::int64_t count,
               std::uint32_t alpha) {
  // At 256 `over` reduces to (sample + 64) >> 7, which is what `opaque` computes, so this shortcut
  // changes no code and need not read `out`. It also keeps larger alphas away from `over`, where
  // the unsigned 256 − alpha would wrap.
  if (alpha >= 256) {
    for (std::int64_t k = 0; k < count; ++k) out[k] = static_cast<std::uint8_t>(opaque(samples[k]));
    return;
  }
  for (std::int64_t k = 0; k < count; ++k) {
    out[k] = static_cast<std::uint8_t>(over(samples[k], out[k], alpha));
  }
}

void writeChroma(std::uint8_t* out, const std::uint16_t* samples, std::int64_t count,
                 std::uint32_t rowAlpha, const std::uint16_t* coverage) {
  for (std::int64_t k = 0; k < count; ++k) {
    // The product of two 256-based factors is rounded back to 0 … 256: 256 × 256 stays 256, and
    // 128 × 128 gives 64. Both codes of a pair use this one alpha.
    const std::uint32_t alpha = (rowAlpha * coverage[k] + 128u) >> 8;
    out[2 * k] = static_cast<std::uint8_t>(over(samples[2 * k], out[2 * k], alpha));
    out[2 * k + 1] = static_cast<std::uint8_t>(over(samples[2 * k + 1], out[2 * k + 1], alpha));
  }
}

void writePremultipliedLuma(std::uint8_t* out, const std::uint16_t* samples, std::int64_t count,
                            float opacity) {
  const float scale = opacity * sampleUnit;
  const float alphaScale = opacity * (sampleUnit / 255);
  for (std::int64_t k = 0; k < count; ++k) {
    const float luma = static_cast<float>(samples[2 * k]) * scale;
    const float keep = 1 - static_cast<float>(samples[2 * k + 1]) * alphaScale;
    out[k] = code(luma + static_cast<float>(out[k]) * keep);
  }
}

void writePremultipliedChroma(std::uint8_t* out, const std::uint16_t* samples, std::int64_t count,
                              float share, const std::uint16_t* coverage) {
  for (std::int64_t k = 0; k < count; ++k) {
    // One factor takes in share, coverage out of 256 and the 7 fraction bits; alpha needs a
    // further 1/255 to become a fraction. With share 1, coverage 128 and a full alpha sample of
    // 32640, scale is 1/256 and keep is 0.5.
    const float scale = share * static_cast<float>(coverage[k]) * (sampleUnit / 256);
    const float keep = 1 - static_cast<float>(samples[4 * k + 2]) * (scale * (1.0f / 255));
    out[2 * k] =
        code(static_cast<float>(samples[4 * k]) * scale + static_cast<float>(out[2 * k]) * keep);
    out[2 * k + 1] = code(static_cast<float>(samples[4 * k + 1]) * scale +
                          static_cast<float>(out[2 * k + 1]) * keep);
  }
}

// The weights have 15 fraction bits, and 16384 is the half that makes the shift round to nearest.
// Opaque black has luma 2056 × 255 + 16384 = 540664, which shifts down to code 16. The clamp
// matters for pixels whose colour bytes exceed their alpha, where negative chroma weights can pull
// the sum below 0.
std::uint8_t weighed(const Weights& w, const std::uint8_t* bgra) {
  const std::int32_t sum =
      w.blue * bgra[0] + w.green * bgra[1] + w.red * bgra[2] + w.alpha * bgra[3] + 16384;
  return static_cast<std::uint8_t>(std::clamp(sum >> 15, 0, 255));
}

void premultipliedLuma(const std::uint8_t* bgra, std::int64_t count, std::uint8_t* out) {
  for (std::int64_t x = 0; x < count; ++x) {
    out[2 * x] = weighed(lumaWeights, bgra + 4 * x);
    // Alpha stays a plain 0 … 255 byte beside the video-range code, which is why the writers
    // divide it by 255.
    out[2 * x + 1] = bgra[4 * x + 3];
  }
}

// Gives one chroma set for each source pixel, without halving the width. The fourth byte only
// fills the set up to four channels; writePremultipliedChroma doesn't read it.
void premultipliedChroma(const std::uint8_t* bgra, std::int64_t count, std::uint8_t* out) {
  for (std::int64_t x = 0; x < count; ++x) {
    out[4 * x] = weighed(blueWeights, bgra + 4 * x);
    out[4 * x + 1] = weighed(redWeights, bgra + 4 * x);
    out[4 * x + 2] = bgra[4 * x + 3];
    out[4 * x + 3] = 0;
  }
}

// The video is opaque, so one keep of 1 − opacity serves the whole row. Opacity is already folded
// into the factors of `to`: at opacity 1, luma code 16 gives 0 and code 235 gives 255. Colours
// outside the BGRA range are cut off by `code`, not here.
void writeBgraFromVideo(std::uint8_t* out, const std::uint16_t* luma, const std::uint16_t* chroma,
                        std::int64_t count, float opacity) {
  const VideoToBgra to(opacity);
  for (std::int64_t k = 0; k < count; ++k) {
    const float l = (static_cast<float>(luma[k]) - lumaBlack) * to.luma;
    const float pb = static_cast<float>(chroma[2 * k]) - chromaZero;
    const float pr = static_cast<float>(chroma[2 * k + 1]) - chromaZero;
    std::uint8_t* pixel = out + 4 * k;
    const float keep = to.keep;
    pixel[0] = code(l + to.blueFromCb * pb + static_cast<float>(pixel[0]) * keep);
    pixel[1] =
        code(l - to.greenFromCb * pb - to.greenFromCr * pr + static_cast<float>(pixel[1]) * keep);
    pixel[2] = code(l + to.redFromCr * pr + static_cast<float>(pixel[2]) * keep);
    pixel[3] = code(to.alpha + static_cast<float>(pixel[3]) * keep);
  }
}

void writeBgraFromBgra(std::uint8_t* out, const std::uint16_t* samples, std::int64_t count,
                       float opacity) {
  const float scale = opacity * sampleUnit;
  const float alphaScale = opacity * (sampleUnit / 255);
  for (std::int64_t k = 0; k < count; ++k) {
    // Alpha is channel 3, and its keep applies to all four channels, alpha included. At opacity 1,
    // alpha 128 over an opaque pixel gives 128 + 255 × (1 − 128/255) = 255, so the destination
    // stays opaque.
    const float keep = 1 - static_cast<float>(samples[4 * k + 3]) * alphaScale;
    for (int channel = 0; channel < 4; ++channel) {
      out[4 * k + channel] = code(static_cast<float>(samples[4 * k + channel]) * scale +
                                  static_cast<float>(out[4 * k + channel]) * keep);
    }
  }
}

// `keyed` expects plain code numbers, so the 7 fraction bits are divided out first: sample 2048
// becomes 16. The key's alpha follows the brightest of red, green and blue, from 0 at 0.07 to 1 at
// 0.30; a grey of 0.185 gets 0.5.
Keyed keyedAt(const std::uint16_t* luma, const std::uint16_t* chroma, std::int64_t k) {
  return keyed(static_cast<float>(luma[k]) * sampleUnit,
               static_cast<float>(chroma[2 * k]) * sampleUnit,
               static_cast<float>(chroma[2 * k + 1]) * sampleUnit);
}

// Gives a fraction, 1 for full white, not yet a code; the callers apply the video range and
// offset.
float lumaCode(const Keyed& colour) {
  return lumaOfRed * colour.red + lumaOfGreen * colour.green + lumaOfBlue * colour.blue;
}

void keyedLuma(std::uint8_t* out, const std::uint16_t* luma, const std::uint16_t* chroma,
               std::int64_t count, float opacity) {
  for (std::int64_t k = 0; k < count; ++k) {
    const Keyed colour = keyedAt(luma, chroma, k);
    // The black offset is multiplied by alpha because the colour is premultiplied. White gives 16
    // + 219 = 235; neutral black has alpha 0 and gives 0, so `out` keeps its code.
    const float code16 = 16 * colour.alpha + 219 * lumaCode(colour);
    out[k] = code(code16 * opacity + static_cast<float>(out[k]) * (1 - colour.alpha * opacity));
  }
}

void keyedChroma(std::uint8_t* out, const std::uint16_t* luma, const std::uint16_t* chroma,
                 std::int64_t count, const float* shares, float rowShare) {
  for (std::int64_t k = 0; k < count; ++k) {
    const Keyed colour = keyedAt(luma, chroma, k);
    const float y = lumaCode(colour);
    // The neutral value 128 is premultiplied like luma's 16, so a grey gives 128 × alpha in both
    // codes. The colour differences need no such step, as blue, red and y already contain alpha.
    const float blue = 128 * colour.alpha + cbScale * (colour.blue - y);
    const float red = 128 * colour.alpha + crScale * (colour.red - y);
    const float share = shares[k] * rowShare;
    const float keep = 1 - colour.alpha * share;
    out[2 * k] = code(blue * share + static_cast<float>(out[2 * k]) * keep);
    out[2 * k + 1] = code(red * share + static_cast<float>(out[2 * k + 1]) * keep);
  }
}

void keyedBgra(std::uint8_t* out, const std::uint16_t* luma, const std::uint16_t* chroma,
               std::int64_t count, float opacity) {
  // Keyed colour and alpha run up to 1 and need the 255 to become bytes, whereas keep is a
  // fraction and uses opacity alone.
  const float scale = 255 * opacity;
  for (std::int64_t k = 0; k < count; ++k) {
    const Keyed colour = keyedAt(luma, chroma, k);
    const float keep = 1 - colour.alpha * opacity;
    std::uint8_t* pixel = out + 4 * k;
    pixel[0] = code(colour.blue * scale + static_cast<float>(pixel[0]) * keep);
    pixel[1] = code(colour.green * scale + static_cast<float>(pixel[1]) * keep);
    pixel[2] = code(colour.red * scale + static_cast<float>(pixel[2]) * keep);
    pixel[3] = code(colour.alpha * scale + static_cast<float>(pixel[3]) * keep);
  }
}

void mixBytes(std::uint8_t* out, const std::uint8_t* other, std::int64_t count,
              std::uint32_t take) {
  // In 16 bits: 255 × 256 + 128 still fits.
  const auto keep = static_cast<std::uint16_t>(256 - take);
  const auto weight = static_cast<std::uint16_t>(take);
  for (std::int64_t k = 0; k < count; ++k) {
    // Adding half of 256 rounds to nearest: 100 and 200 at take 64 give 19200 + 12800 + 128 =
    // 32128, which shifts down to 125.
    const auto mixed = static_cast<std::uint16_t>(out[k] * keep + other[k] * weight + 128);
    out[k] = static_cast<std::uint8_t>(mixed >> 8);
  }
}

void grainLuma(std::uint8_t* out, const std::uint8_t* steps, std::int64_t count) {
  for (std::int64_t k = 0; k < count; ++k) {
    // Codes 17 … 234 take the step (−1 wraps to 255: adding it takes one away).
    const std::uint8_t value = out[k];
    // One wrapped comparison tests both ends: 17 becomes 0 and 234 becomes 217, while 16 wraps to
    // 255 and 235 becomes 218, both outside. Stepped codes therefore stay within 16 … 235.
    const std::uint8_t between = static_cast<std::uint8_t>(value - 17) < 218 ? 0xff : 0;
    out[k] = static_cast<std::uint8_t>(value + (steps[k] & between));
  }
}

}  // namespace

std::int64_t resampleUpToGroup(const std::uint16_t* row, const HorizontalPlan& plan,
                               std::int64_t first, std::int64_t end, std::uint16_t* out) {
  // Rounds `first` up to a multiple of four, but not past `end`: 5 becomes 8, 8 stays 8, and 5
  // with end 7 stops at 7. The final max keeps the result from falling below `first` when `end`
  // does.
  const std::int64_t aligned = std::min(end, (first + 3) & ~std::int64_t{3});
  if (aligned > first) resampleRow(row, plan, first, aligned, out);
  return std::max(first, aligned);
}

// The entries are matched to RowKernels by position, so their order must follow the struct.
// Several share a signature, such as keyedLuma and keyedBgra, and swapping those would still
// compile.
const RowKernels& plainRowKernels() {
  static constexpr RowKernels kernels{blendRows,
                                      resampleRow,
                                      writeLuma,
                                      writeChroma,
                                      writePremultipliedLuma,
                                      writePremultipliedChroma,
                                      premultipliedLuma,
                                      premultipliedChroma,
                                      writeBgraFromVideo,
                                      writeBgraFromBgra,
                                      keyedLuma,
                                      keyedChroma,
                                      keyedBgra,
                                      mixBytes,
                                      grainLuma};
  return kernels;
}

}  // namespace RenderKit
