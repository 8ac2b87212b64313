#pragma once

#include <cstdint>

namespace RenderKit {

// The columns of one horizontal resampling pass, as the row kernels read them. A row holds
// `channels` interleaved 16-bit samples a pixel; element e of the result (destination column
// e ÷ channels, channel e mod channels) mixes samples `offsets[e]` and `offsets[e] + channels`
// with weights `weights[e]` (keep in the low half, take in the high half, 256 together).
// Elements come in groups of four: `groupFits[g]` says that the group's samples lie within the
// eight from `offsets[4 g]`, and `groupMasks` holds, 16 bytes a group, where each of its pairs
// of samples sits within those eight (so a vector unit gathers a group with one shuffle).
struct HorizontalPlan {
  int channels;
  std::int64_t elements;
  const std::int32_t* offsets;
  const std::uint32_t* weights;
  const std::uint8_t* groupFits;
  const std::uint8_t* groupMasks;
};

// The inner loops of drawing, one row at a time. There is one plain set, the reference, one
// for processors with 128-bit byte shuffles (SSSE3) and one for processors with 256-bit integer
// vectors (AVX2); the best the processor has is chosen once by a processor check. All give the
// same codes. Samples in 16 bits carry 7 fraction bits (value × 128).
struct RowKernels {
  // out[k] = value × 128 of top[k] × (256 − weight) + bottom[k] × weight, weight 0 … 256.
  void (*blendRows)(const std::uint8_t* top, const std::uint8_t* bottom, int weight,
                    std::int64_t count, std::uint16_t* out);
  // Elements [first, end) of the plan's result from `row` (samples pointing at its pixel 0,
  // readable eight samples past the last one the plan reads); out[e] for those elements.
  void (*resampleRow)(const std::uint16_t* row, const HorizontalPlan& plan, std::int64_t first,
                      std::int64_t end, std::uint16_t* out);

  // Luma codes from opaque samples laid over `out` at alpha 0 … 256.
  void (*writeLuma)(std::uint8_t* out, const std::uint16_t* samples, std::int64_t count,
                    std::uint32_t alpha);
  // Interleaved chroma pairs from opaque samples, pair k at `rowAlpha` × coverage[k] / 256.
  void (*writeChroma)(std::uint8_t* out, const std::uint16_t* samples, std::int64_t count,
                      std::uint32_t rowAlpha, const std::uint16_t* coverage);
  // Luma from premultiplied (Y', alpha) sample pairs, laid over at `opacity` (source over).
  void (*writePremultipliedLuma)(std::uint8_t* out, const std::uint16_t* samples,
                                 std::int64_t count, float opacity);
  // Chroma pairs from premultiplied (Cb, Cr, alpha, unused) samples, pair k at `share` ×
  // coverage[k] / 256.
  void (*writePremultipliedChroma)(std::uint8_t* out, const std::uint16_t* samples,
                                   std::int64_t count, float share, const std::uint16_t* coverage);

  // Premultiplied 'BGRA' pixels to premultiplied video-range codes: (Y', alpha) a pixel, or
  // (Cb, Cr, alpha, 0).
  void (*premultipliedLuma)(const std::uint8_t* bgra, std::int64_t count, std::uint8_t* out);
  void (*premultipliedChroma)(const std::uint8_t* bgra, std::int64_t count, std::uint8_t* out);

  // 'BGRA' pixels from luma and (Cb, Cr) samples laid over `out` at `opacity`.
  void (*writeBgraFromVideo)(std::uint8_t* out, const std::uint16_t* luma,
                             const std::uint16_t* chroma, std::int64_t count, float opacity);
  // 'BGRA' pixels from premultiplied (B, G, R, A) samples laid over `out` at `opacity`.
  void (*writeBgraFromBgra)(std::uint8_t* out, const std::uint16_t* samples, std::int64_t count,
                            float opacity);

  // Opaque video samples (luma, and (Cb, Cr) at the same places) keyed see-through black and
  // laid over: luma codes at `opacity`; chroma pairs at shares[k] × `rowShare`; 'BGRA' pixels
  // at `opacity`.
  void (*keyedLuma)(std::uint8_t* out, const std::uint16_t* luma, const std::uint16_t* chroma,
                    std::int64_t count, float opacity);
  void (*keyedChroma)(std::uint8_t* out, const std::uint16_t* luma, const std::uint16_t* chroma,
                      std::int64_t count, const float* shares, float rowShare);
  void (*keyedBgra)(std::uint8_t* out, const std::uint16_t* luma, const std::uint16_t* chroma,
                    std::int64_t count, float opacity);

  // out[k] = out[k] × (256 − take) + other[k] × take, in 8 fraction bits, take 1 … 255.
  void (*mixBytes)(std::uint8_t* out, const std::uint8_t* other, std::int64_t count,
                   std::uint32_t take);
  // Luma codes 17 … 234 take their grain step (one byte a code: 0, 1 or 255 for −1).
  void (*grainLuma)(std::uint8_t* out, const std::uint8_t* steps, std::int64_t count);
};

enum class KernelSet { plain, shuffles, wide };

// The best set for this processor, chosen on first use. For comparing them, the environment
// variable TESSARY_KERNELS asks for a lesser one: "plain" or "shuffles".
const RowKernels& rowKernels();

// A set by name, for those that compare them; none when the processor lacks its instructions.
const RowKernels* rowKernelsOf(KernelSet set);
const RowKernels& plainRowKernels();

// For the vector kernels, which work in whole groups: resamples elements [first, end) plainly
// up to the first element that starts a group, and gives that element (or `end`).
std::int64_t resampleUpToGroup(const std::uint16_t* row, const HorizontalPlan& plan,
                               std::int64_t first, std::int64_t end, std::uint16_t* out);

}  // namespace RenderKit
