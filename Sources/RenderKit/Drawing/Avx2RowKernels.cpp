// The row kernels in 256-bit integer vectors (AVX2). This file alone is built for such
// processors; nothing here is called before the processor check has found them. It uses no
// function of a shared header (those could be emitted here and then used everywhere), only
// intrinsics and functions of its own; the ends of rows go to the plain kernels.
#include <immintrin.h>

#include "RenderKit/Drawing/RowKernelConstants.h"
#include "RenderKit/Drawing/RowKernels.h"

namespace RenderKit {

namespace {

using namespace RowKernelConstants;

// The loads and stores are the unaligned ones, because the kernels step through rows from whatever
// address they are given.
__m256i load256(const void* at) { return _mm256_loadu_si256(static_cast<const __m256i*>(at)); }
__m128i load128(const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); }
void store256(void* at, __m256i value) { _mm256_storeu_si256(static_cast<__m256i*>(at), value); }

// Sixteen 16-bit values (two vectors of eight 32-bit ones, each at most 65535) in order.
__m256i packWords(__m256i low, __m256i high) {
  // The pack works within each 128-bit half and leaves the quarters as low 0 … 3, high 0 … 3, low
  // 4 … 7, high 4 … 7. 0xd8 picks quarters 0, 2, 1, 3, which puts the sixteen values back in
  // order.
  return _mm256_permute4x64_epi64(_mm256_packus_epi32(low, high), 0xd8);
}

// Eight 32-bit codes (0 … 255) stored as eight bytes.
void storeCodes(std::uint8_t* out, __m256i codes) {
  // Packing the codes with themselves repeats each quarter, so 0x08 gathers quarters 0 and 2, the
  // eight distinct words, in the lower half. The final store writes exactly eight bytes and
  // touches nothing behind them.
  const __m256i words = _mm256_permute4x64_epi64(_mm256_packus_epi32(codes, codes), 0x08);
  const __m128i low = _mm256_castsi256_si128(words);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(low, low));
}

// The nearest codes of eight values, as the plain kernels round them.
__m256i codesOf(__m256 values) {
  // Adding a half and then truncating rounds to nearest: 124.6 becomes 125.1 and then 125. The
  // clamp has to come before the conversion, since callers shift these codes and join them with
  // OR, where anything above 255 or below 0 would spill into the neighbouring channel.
  const __m256 rounded = _mm256_add_ps(values, _mm256_set1_ps(0.5f));
  const __m256 clamped =
      _mm256_min_ps(_mm256_max_ps(rounded, _mm256_setzero_ps()), _mm256_set1_ps(255.0f));
  return _mm256_cvttps_epi32(clamped);
}

__m256 floatsOfBytes(const std::uint8_t* at) {
  return _mm256_cvtepi32_ps(
      _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at))));
}

// Sixteen samples laid over sixteen codes (as 16-bit values), each with its own
// alpha | (256 − alpha) << 16 weights: `lowWeights` for samples 0 … 3 and 8 … 11,
// `highWeights` for 4 … 7 and 12 … 15 (the order of the interleaving below). In order.
__m256i over16(__m256i samples, __m256i codes, __m256i lowWeights, __m256i highWeights) {
  // Samples carry 7 fraction bits and weights 8, so a sum has 15 and 16384 is its half. Sample
  // 12800 (code 100) over code 200 at alpha 64 gives 12800 · 64 + 25600 · 192 = 5734400, which is
  // code 175 after the shift.
  const __m256i rounding = _mm256_set1_epi32(16384);
  // The codes × 128 and both weights fit 16 bits signed.
  const __m256i scaled = _mm256_slli_epi16(codes, 7);
  // The multiply-add is signed, so a sample must stay below 32768; code 255 is 32640. Interleaving
  // puts the sample in the lower half of each pair, where the weights hold alpha.
  const __m256i low = _mm256_madd_epi16(_mm256_unpacklo_epi16(samples, scaled), lowWeights);
  const __m256i high = _mm256_madd_epi16(_mm256_unpackhi_epi16(samples, scaled), highWeights);
  // Unpacking and packing both work within the 128-bit halves and undo each other, so no
  // permutation is needed here.
  return _mm256_packus_epi32(_mm256_srli_epi32(_mm256_add_epi32(low, rounding), 15),
                             _mm256_srli_epi32(_mm256_add_epi32(high, rounding), 15));
}

// Sixteen 16-bit codes stored as bytes.
void storeCodes16(std::uint8_t* out, __m256i codes) {
  // The pack saturates, so a word above 255 is stored as 255 instead of wrapping.
  const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(codes, codes), 0x08);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(bytes));
}

__m256i codes16(const std::uint8_t* at) { return _mm256_cvtepu8_epi16(load128(at)); }

// Mixes two rows of bytes into samples with 7 fraction bits, the form the other kernels read. With
// weight 64, codes 100 and 200 give 100 · 192 + 200 · 64 = 32000, halved to 16000, which is 125 ·
// 128.
void blendRows(const std::uint8_t* top, const std::uint8_t* bottom, int weight, std::int64_t count,
               std::uint16_t* out) {
  // The two weights add up to 256, which bounds the sum at 255 · 256 = 65280; the rounding 1 still
  // fits on top of that.
  const __m256i keep = _mm256_set1_epi16(static_cast<short>(256 - weight));
  const __m256i take = _mm256_set1_epi16(static_cast<short>(weight));
  const __m256i one = _mm256_set1_epi16(1);
  std::int64_t k = 0;
  for (; k + 16 <= count; k += 16) {
    // Each product and their sum fit 16 bits unsigned.
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(codes16(top + k), keep),
                                         _mm256_mullo_epi16(codes16(bottom + k), take));
    // The shift must be the logical one: sums above 32767 use the top bit, and an arithmetic shift
    // would take them for negative.
    store256(out + k, _mm256_srli_epi16(_mm256_add_epi16(sum, one), 1));
  }
  // Here k is the number of elements already done, so each pointer moves on by it and the plain
  // kernel finishes the row. One row can thus come from both sets, and a vector loop that rounded
  // differently from its plain counterpart would leave a visible step at this place.
  if (k < count) plainRowKernels().blendRows(top + k, bottom + k, weight, count - k, out + k);
}

// Groups g and g + 1 of a plan, their sample pairs side by side.
__m256i pairsOf(const std::uint16_t* row, const HorizontalPlan& plan, std::int64_t group) {
  // Each group reads eight samples from its first element's offset, including those the shuffle
  // then drops, so all eight must be readable wherever a group is marked as fitting.
  const __m128i first = load128(row + plan.offsets[4 * group]);
  const __m128i second = load128(row + plan.offsets[4 * group + 4]);
  const __m256i both = _mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1);
  // The byte shuffle cannot cross the 128-bit halves. That is why each group has a half of its own
  // and a 16-byte mask that refers only to the samples loaded there.
  return _mm256_shuffle_epi8(both, load256(plan.groupMasks + 16 * group));
}

// Eight elements of a two-channel plan (four columns, the first at an even element) whose
// columns lie too far apart for one shuffle: each column's two neighbouring pixels are one
// 64-bit load, (a0, b0, a1, b1) turned into the pairs (a0, a1), (b0, b1).
__m256i gatheredPairsOfTwoChannels(const std::uint16_t* row, const std::int32_t* offsets) {
  // The two elements of a column read the same pair of pixels, so only the even elements' offsets
  // (0, 2, 4, 6) are kept, one for each 64-bit load.
  const __m128i columns = _mm256_castsi256_si128(
      _mm256_permutevar8x32_epi32(load256(offsets), _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6)));
  // Offsets count 16-bit samples, hence the scale of 2 bytes.
  const __m256i pixels =
      _mm256_i32gather_epi64(reinterpret_cast<const long long*>(row), columns, 2);
  const __m256i pairs = _mm256_setr_epi8(0, 1, 4, 5, 2, 3, 6, 7, 8, 9, 12, 13, 10, 11, 14, 15, 0, 1,
                                         4, 5, 2, 3, 6, 7, 8, 9, 12, 13, 10, 11, 14, 15);
  return _mm256_shuffle_epi8(pixels, pairs);
}

// Produces elements first … end of the output row, each the weighted sum of two neighbouring
// samples. The weights have 8 fraction bits, so the result keeps the scale of its input: 12800 and
// 25600 at weights 192 and 64 sum to 4096000, which becomes 16000.
void resampleRow(const std::uint16_t* row, const HorizontalPlan& plan, std::int64_t first,
                 std::int64_t end, std::uint16_t* out) {
  const RowKernels& plain = plainRowKernels();
  // The masks and fit flags exist per group of four elements, so the loop must start on a group
  // boundary; the division by 4 below would otherwise pick the wrong group.
  std::int64_t e = resampleUpToGroup(row, plan, first, end, out);
  const __m256i rounding = _mm256_set1_epi32(128);
  for (; e + 16 <= end; e += 16) {
    const std::int64_t group = e / 4;
    const std::uint8_t* fits = plan.groupFits + group;
    __m256i low;
    __m256i high;
    // One step covers four groups, and the shuffles are used only if all four fit. A single wide
    // group sends the whole step to a gather or to the plain kernel.
    if (fits[0] & fits[1] & fits[2] & fits[3]) {
      low = _mm256_madd_epi16(pairsOf(row, plan, group), load256(plan.weights + e));
      high = _mm256_madd_epi16(pairsOf(row, plan, group + 2), load256(plan.weights + e + 8));
    } else if (plan.channels == 1) {
      // Columns too far apart for one shuffle: each pair of neighbours is one 32-bit load.
      const int* base = reinterpret_cast<const int*>(row);
      // The 32-bit load at an offset takes that sample and the next one, so this form works only
      // where a pixel is a single sample.
      low = _mm256_madd_epi16(_mm256_i32gather_epi32(base, load256(plan.offsets + e), 2),
                              load256(plan.weights + e));
      high = _mm256_madd_epi16(_mm256_i32gather_epi32(base, load256(plan.offsets + e + 8), 2),
                               load256(plan.weights + e + 8));
    } else if (plan.channels == 2) {
      low = _mm256_madd_epi16(gatheredPairsOfTwoChannels(row, plan.offsets + e),
                              load256(plan.weights + e));
      high = _mm256_madd_epi16(gatheredPairsOfTwoChannels(row, plan.offsets + e + 8),
                               load256(plan.weights + e + 8));
    } else {
      // Other channel counts have no gather here. The plain kernel writes these sixteen elements
      // itself, and the loop goes on without reaching the store below.
      plain.resampleRow(row, plan, e, e + 16, out);
      continue;
    }
    // 128 is half of the 8 fraction bits being dropped, so the sum is rounded to nearest.
    low = _mm256_srli_epi32(_mm256_add_epi32(low, rounding), 8);
    high = _mm256_srli_epi32(_mm256_add_epi32(high, rounding), 8);
    store256(out + e, packWords(low, high));
  }
  if (e < end) plain.resampleRow(row, plan, e, end, out);
}

// Lays a row of samples over the codes in `out`, with one alpha (256 is opaque) for the whole row.
void writeLuma(std::uint8_t* out, const std::uint16_t* samples, std::int64_t count,
               std::uint32_t alpha) {
  std::int64_t k = 0;
  // An opaque row only needs its 7 fraction bits rounded off, 16000 to 125, so `out` is not read
  // and 32 codes are made at a time.
  if (alpha >= 256) {
    const __m256i half = _mm256_set1_epi16(64);
    for (; k + 32 <= count; k += 32) {
      const __m256i low = _mm256_srli_epi16(_mm256_add_epi16(load256(samples + k), half), 7);
      const __m256i high = _mm256_srli_epi16(_mm256_add_epi16(load256(samples + k + 16), half), 7);
      store256(out + k, _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xd8));
    }
  } else {
    // Alpha 64 becomes 64 in the lower half and 192 in the upper half, matching the sample and
    // code pairs that over16 builds. All columns share one alpha, so the same vector serves as its
    // low and high weights.
    const __m256i weights = _mm256_set1_epi32(static_cast<int>(alpha | ((256 - alpha) << 16)));
    for (; k + 16 <= count; k += 16) {
      storeCodes16(out + k, over16(load256(samples + k), codes16(out + k), weights, weights));
    }
  }
  if (k < count) plainRowKernels().writeLuma(out + k, samples + k, count - k, alpha);
}

// Here `count` is in chroma pairs, so `samples` and `out` advance by two for each entry of
// `coverage`.
void writeChroma(std::uint8_t* out, const std::uint16_t* samples, std::int64_t count,
                 std::uint32_t rowAlpha, const std::uint16_t* coverage) {
  const __m256i row = _mm256_set1_epi32(static_cast<int>(rowAlpha));
  const __m256i whole = _mm256_set1_epi32(256);
  const __m256i half = _mm256_set1_epi32(128);
  std::int64_t k = 0;
  for (; k + 8 <= count; k += 8) {
    const __m256i covered = _mm256_cvtepu16_epi32(load128(coverage + k));
    // Row alpha and column coverage both have 256 as their whole, and so does their product: 128
    // and 128 give 64, while 256 and 256 give 256. In the latter case what is there gets weight 0,
    // so opaque pairs need no branch of their own.
    const __m256i alpha =
        _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(row, covered), half), 8);
    const __m256i weights =
        _mm256_or_si256(alpha, _mm256_slli_epi32(_mm256_sub_epi32(whole, alpha), 16));
    // Both samples of a pair take their column's weights.
    const __m256i low = _mm256_unpacklo_epi32(weights, weights);
    // Doubling within the halves puts pairs 0, 1, 4, 5 in `low` and 2, 3, 6, 7 in `high`, exactly
    // the order in which over16 interleaves its samples.
    const __m256i high = _mm256_unpackhi_epi32(weights, weights);
    storeCodes16(out + 2 * k, over16(load256(samples + 2 * k), codes16(out + 2 * k), low, high));
  }
  if (k < count) {
    plainRowKernels().writeChroma(out + 2 * k, samples + 2 * k, count - k, rowAlpha, coverage + k);
  }
}

// Samples alternate between luma and alpha. The luma already contains its alpha, so it is scaled
// by opacity alone, while what is there is scaled by what the alpha leaves. Luma 200 with alpha
// 255 at opacity 0.5 over 100 gives 100 + 50 = 150.
void writePremultipliedLuma(std::uint8_t* out, const std::uint16_t* samples, std::int64_t count,
                            float opacity) {
  const __m256 scale = _mm256_set1_ps(opacity * sampleUnit);
  // Dividing by 255 turns an alpha code into a share of one, so a full alpha at opacity 1 leaves
  // nothing of what is there.
  const __m256 alphaScale = _mm256_set1_ps(opacity * (sampleUnit / 255));
  const __m256 one = _mm256_set1_ps(1);
  const __m256i lowHalf = _mm256_set1_epi32(0xffff);
  std::int64_t k = 0;
  for (; k + 8 <= count; k += 8) {
    const __m256i pairs = load256(samples + 2 * k);
    const __m256 luma = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_and_si256(pairs, lowHalf)), scale);
    const __m256 alpha = _mm256_cvtepi32_ps(_mm256_srli_epi32(pairs, 16));
    const __m256 keep = _mm256_sub_ps(one, _mm256_mul_ps(alpha, alphaScale));
    storeCodes(out + k, codesOf(_mm256_add_ps(luma, _mm256_mul_ps(floatsOfBytes(out + k), keep))));
  }
  if (k < count)
    plainRowKernels().writePremultipliedLuma(out + k, samples + 2 * k, count - k, opacity);
}

// (alpha, B · wB + G · wG + R · wR + A · wA) for eight 'BGRA' pixels, each sum with 15
// fraction bits rounded off and kept within 0 … 255.
__m256i weighed(__m256i pixels, const Weights& w) {
  // The four weights repeat for each pixel in memory order: blue, green, red, alpha.
  const __m256i weights = _mm256_setr_epi16(
      static_cast<short>(w.blue), static_cast<short>(w.green), static_cast<short>(w.red),
      static_cast<short>(w.alpha), static_cast<short>(w.blue), static_cast<short>(w.green),
      static_cast<short>(w.red), static_cast<short>(w.alpha), static_cast<short>(w.blue),
      static_cast<short>(w.green), static_cast<short>(w.red), static_cast<short>(w.alpha),
      static_cast<short>(w.blue), static_cast<short>(w.green), static_cast<short>(w.red),
      static_cast<short>(w.alpha));
  const __m256i zero = _mm256_setzero_si256();
  const __m256i low = _mm256_madd_epi16(_mm256_unpacklo_epi8(pixels, zero), weights);
  const __m256i high = _mm256_madd_epi16(_mm256_unpackhi_epi8(pixels, zero), weights);
  // The multiply-add yields blue with green and red with alpha; the horizontal add joins the two
  // and leaves the eight pixels in order. The shift must be arithmetic: a negative sum has to stay
  // negative so that the clamp makes it 0 and not 255.
  const __m256i sums = _mm256_srai_epi32(
      _mm256_add_epi32(_mm256_hadd_epi32(low, high), _mm256_set1_epi32(16384)), 15);
  return _mm256_min_epi32(_mm256_max_epi32(sums, zero), _mm256_set1_epi32(255));
}

// Writes two bytes for each pixel, luma and then alpha, the interleaving writePremultipliedLuma
// takes its samples in.
void premultipliedLuma(const std::uint8_t* bgra, std::int64_t count, std::uint8_t* out) {
  std::int64_t x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i pixels = load256(bgra + 4 * x);
    const __m256i alpha = _mm256_srli_epi32(pixels, 24);
    const __m256i pairs =
        _mm256_or_si256(weighed(pixels, lumaWeights), _mm256_slli_epi32(alpha, 8));
    const __m256i words = _mm256_permute4x64_epi64(_mm256_packus_epi32(pairs, pairs), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * x), _mm256_castsi256_si128(words));
  }
  if (x < count) plainRowKernels().premultipliedLuma(bgra + 4 * x, count - x, out + 2 * x);
}

// Writes four bytes for each pixel: the blue-weighted sum, the red-weighted sum, alpha and a zero.
void premultipliedChroma(const std::uint8_t* bgra, std::int64_t count, std::uint8_t* out) {
  std::int64_t x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i pixels = load256(bgra + 4 * x);
    // Shifting down by 24 and up by 16 moves alpha to the third byte and clears everything around
    // it.
    const __m256i alpha = _mm256_slli_epi32(_mm256_srli_epi32(pixels, 24), 16);
    const __m256i red = _mm256_slli_epi32(weighed(pixels, redWeights), 8);
    store256(out + 4 * x,
             _mm256_or_si256(_mm256_or_si256(weighed(pixels, blueWeights), red), alpha));
  }
  if (x < count) plainRowKernels().premultipliedChroma(bgra + 4 * x, count - x, out + 4 * x);
}

// Eight 'BGRA' pixels from luma and (Cb, Cr) samples laid over `out`. At full opacity what is
// there would be weighed by 0, and adding 0 changes no sum, so it is not read.
template <bool opaque>
void writeBgraFromVideo8(std::uint8_t* out, const std::uint16_t* luma, const std::uint16_t* chroma,
                         const VideoToBgra& to) {
  const __m256i lowHalf = _mm256_set1_epi32(0xffff);
  const __m256 zero = _mm256_set1_ps(chromaZero);
  const __m256 l =
      _mm256_mul_ps(_mm256_sub_ps(_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(load128(luma))),
                                  _mm256_set1_ps(lumaBlack)),
                    _mm256_set1_ps(to.luma));
  const __m256i pairs = load256(chroma);
  const __m256 pb = _mm256_sub_ps(_mm256_cvtepi32_ps(_mm256_and_si256(pairs, lowHalf)), zero);
  const __m256 pr = _mm256_sub_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(pairs, 16)), zero);
  // The channel at `shift` of what is there, at what of it shows, added.
  const auto over = [&](__m256 value, int shift) {
    // The choice is made at compile time, so the opaque form contains no load of `out` at all.
    // Opacity otherwise enters only through the members of `to`.
    if constexpr (opaque) {
      return value;
    } else {
      const __m256i there =
          _mm256_and_si256(_mm256_srli_epi32(load256(out), shift), _mm256_set1_epi32(0xff));
      return _mm256_add_ps(value,
                           _mm256_mul_ps(_mm256_cvtepi32_ps(there), _mm256_set1_ps(to.keep)));
    }
  };
  const __m256 blue = over(_mm256_add_ps(l, _mm256_mul_ps(_mm256_set1_ps(to.blueFromCb), pb)), 0);
  const __m256 green =
      over(_mm256_sub_ps(_mm256_sub_ps(l, _mm256_mul_ps(_mm256_set1_ps(to.greenFromCb), pb)),
                         _mm256_mul_ps(_mm256_set1_ps(to.greenFromCr), pr)),
           8);
  const __m256 red = over(_mm256_add_ps(l, _mm256_mul_ps(_mm256_set1_ps(to.redFromCr), pr)), 16);
  const __m256 alpha = over(_mm256_set1_ps(to.alpha), 24);
  // Each code is within 0 … 255, so the shifted channels cannot overlap, and the lowest byte,
  // blue, comes first in memory.
  const __m256i bgra = _mm256_or_si256(
      _mm256_or_si256(codesOf(blue), _mm256_slli_epi32(codesOf(green), 8)),
      _mm256_or_si256(_mm256_slli_epi32(codesOf(red), 16), _mm256_slli_epi32(codesOf(alpha), 24)));
  store256(out, bgra);
}

void writeBgraFromVideo(std::uint8_t* out, const std::uint16_t* luma, const std::uint16_t* chroma,
                        std::int64_t count, float opacity) {
  const VideoToBgra to(opacity);
  std::int64_t k = 0;
  // What remains of the old pixels is the same for the whole row, so the form is chosen once,
  // outside the loops.
  if (to.keep == 0) {
    for (; k + 8 <= count; k += 8) {
      writeBgraFromVideo8<true>(out + 4 * k, luma + k, chroma + 2 * k, to);
    }
  } else {
    for (; k + 8 <= count; k += 8) {
      writeBgraFromVideo8<false>(out + 4 * k, luma + k, chroma + 2 * k, to);
    }
  }
  if (k < count) {
    plainRowKernels().writeBgraFromVideo(out + 4 * k, luma + k, chroma + 2 * k, count - k, opacity);
  }
}

void writeBgraFromBgra(std::uint8_t* out, const std::uint16_t* samples, std::int64_t count,
                       float opacity) {
  const __m256 scale = _mm256_set1_ps(opacity * sampleUnit);
  const __m256 alphaScale = _mm256_set1_ps(opacity * (sampleUnit / 255));
  const __m256 one = _mm256_set1_ps(1);
  std::int64_t k = 0;
  // Two pixels at a time, one in each half.
  for (; k + 2 <= count; k += 2) {
    const __m256 values = _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(load128(samples + 4 * k)));
    // 0xff copies the fourth value of each half, the pixel's alpha, to all four places. The alpha
    // channel is then laid over by the same formula as the colours.
    const __m256 alpha = _mm256_shuffle_ps(values, values, 0xff);
    const __m256 keep = _mm256_sub_ps(one, _mm256_mul_ps(alpha, alphaScale));
    storeCodes(out + 4 * k,
               codesOf(_mm256_add_ps(_mm256_mul_ps(values, scale),
                                     _mm256_mul_ps(floatsOfBytes(out + 4 * k), keep))));
  }
  if (k < count)
    plainRowKernels().writeBgraFromBgra(out + 4 * k, samples + 4 * k, count - k, opacity);
}

__m256 splat(float value) { return _mm256_set1_ps(value); }

// The key of eight video samples, in the plain kernels' order of operations.
struct KeyedColours {
  // None of the three colours exceeds alpha, so they count as already multiplied by it. They can
  // be below 0 for samples outside the video range; codesOf clamps that at the end.
  __m256 red;
  __m256 green;
  __m256 blue;
  __m256 alpha;
};

// Turns video samples into colours and derives their alpha from the brightest of the three, so
// dark samples become transparent.
KeyedColours keyedAt(const std::uint16_t* luma, const std::uint16_t* chroma, std::int64_t k) {
  const __m256 unit = splat(sampleUnit);
  const __m256 l =
      _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(load128(luma + k))), unit);
  const __m256i pairs = load256(chroma + 2 * k);
  const __m256 cb =
      _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_and_si256(pairs, _mm256_set1_epi32(0xffff))), unit);
  const __m256 cr = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(pairs, 16)), unit);
  // Luma codes 16 … 235 map to 0 … 1, and chroma is centred on 128. Luma 235 with both chroma at
  // 128 gives red, green and blue of 1.
  const __m256 y = _mm256_mul_ps(_mm256_sub_ps(l, splat(16)), splat(1.0f / 219));
  const __m256 pb = _mm256_mul_ps(_mm256_sub_ps(cb, splat(128)), splat(1.0f / 224));
  const __m256 pr = _mm256_mul_ps(_mm256_sub_ps(cr, splat(128)), splat(1.0f / 224));
  const __m256 r = _mm256_add_ps(y, _mm256_mul_ps(splat(redFromPr), pr));
  const __m256 g = _mm256_sub_ps(_mm256_sub_ps(y, _mm256_mul_ps(splat(greenFromPb), pb)),
                                 _mm256_mul_ps(splat(greenFromPr), pr));
  const __m256 b = _mm256_add_ps(y, _mm256_mul_ps(splat(blueFromPb), pb));
  const __m256 most = _mm256_max_ps(_mm256_max_ps(r, g), b);
  // Alpha is 0 up to keyFloor, rises linearly, and reaches 1 at keyFloor + keyRise.
  const __m256 rise = _mm256_div_ps(_mm256_sub_ps(most, splat(keyFloor)), splat(keyRise));
  const __m256 alpha = _mm256_min_ps(_mm256_max_ps(rise, _mm256_setzero_ps()), splat(1));
  // Capping the colours at alpha keeps them valid as premultiplied values; a brighter colour would
  // add more light than its alpha covers.
  return {_mm256_min_ps(r, alpha), _mm256_min_ps(g, alpha), _mm256_min_ps(b, alpha), alpha};
}

// The result is a fraction, not yet a code: keyedLuma scales it by 219, and keyedChroma subtracts
// it from blue and red.
__m256 lumaCode(const KeyedColours& colour) {
  return _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(splat(lumaOfRed), colour.red),
                                     _mm256_mul_ps(splat(lumaOfGreen), colour.green)),
                       _mm256_mul_ps(splat(lumaOfBlue), colour.blue));
}

void keyedLuma(std::uint8_t* out, const std::uint16_t* luma, const std::uint16_t* chroma,
               std::int64_t count, float opacity) {
  const __m256 strength = splat(opacity);
  std::int64_t k = 0;
  for (; k + 8 <= count; k += 8) {
    const KeyedColours colour = keyedAt(luma, chroma, k);
    // The black offset of 16 is scaled by alpha like the colour. Alpha 0.5 with luma 0.5 gives 8 +
    // 109.5 = 117.5, half of white's 235; a full 16 would brighten transparent places.
    const __m256 code16 = _mm256_add_ps(_mm256_mul_ps(splat(16), colour.alpha),
                                        _mm256_mul_ps(splat(219), lumaCode(colour)));
    const __m256 keep = _mm256_sub_ps(splat(1), _mm256_mul_ps(colour.alpha, strength));
    storeCodes(out + k, codesOf(_mm256_add_ps(_mm256_mul_ps(code16, strength),
                                              _mm256_mul_ps(floatsOfBytes(out + k), keep))));
  }
  if (k < count) plainRowKernels().keyedLuma(out + k, luma + k, chroma + 2 * k, count - k, opacity);
}

// Takes one luma sample for each chroma pair, so `luma` advances by one where `chroma` and `out`
// advance by two.
void keyedChroma(std::uint8_t* out, const std::uint16_t* luma, const std::uint16_t* chroma,
                 std::int64_t count, const float* shares, float rowShare) {
  const __m256i lowHalf = _mm256_set1_epi32(0xffff);
  std::int64_t k = 0;
  for (; k + 8 <= count; k += 8) {
    const KeyedColours colour = keyedAt(luma, chroma, k);
    const __m256 y = lumaCode(colour);
    // The neutral 128 is scaled by alpha as well. A grey at alpha 0.5 and share 1 contributes 64,
    // and 128 already there keeps 64, so the result stays neutral.
    const __m256 base = _mm256_mul_ps(splat(128), colour.alpha);
    const __m256 blue =
        _mm256_add_ps(base, _mm256_mul_ps(splat(cbScale), _mm256_sub_ps(colour.blue, y)));
    const __m256 red =
        _mm256_add_ps(base, _mm256_mul_ps(splat(crScale), _mm256_sub_ps(colour.red, y)));
    // A pair's whole strength is its column's share times the row's; it scales both the key's
    // colour and how much of the old chroma gives way.
    const __m256 share = _mm256_mul_ps(_mm256_loadu_ps(shares + k), splat(rowShare));
    const __m256 keep = _mm256_sub_ps(splat(1), _mm256_mul_ps(colour.alpha, share));
    const __m256i there = _mm256_cvtepu8_epi16(load128(out + 2 * k));
    const __m256 thereBlue = _mm256_cvtepi32_ps(_mm256_and_si256(there, lowHalf));
    const __m256 thereRed = _mm256_cvtepi32_ps(_mm256_srli_epi32(there, 16));
    const __m256i blues =
        codesOf(_mm256_add_ps(_mm256_mul_ps(blue, share), _mm256_mul_ps(thereBlue, keep)));
    const __m256i reds =
        codesOf(_mm256_add_ps(_mm256_mul_ps(red, share), _mm256_mul_ps(thereRed, keep)));
    // Putting the second code in the upper half of each 32-bit lane restores the interleaved order
    // as sixteen words.
    storeCodes16(out + 2 * k, _mm256_or_si256(blues, _mm256_slli_epi32(reds, 16)));
  }
  if (k < count) {
    plainRowKernels().keyedChroma(out + 2 * k, luma + k, chroma + 2 * k, count - k, shares + k,
                                  rowShare);
  }
}

void keyedBgra(std::uint8_t* out, const std::uint16_t* luma, const std::uint16_t* chroma,
               std::int64_t count, float opacity) {
  // The colours run from 0 to 1, so 255 and opacity are folded into one factor. Alpha passes
  // through the same formula, which makes the stored alpha that of the key laid over the old
  // pixel.
  const __m256 scale = splat(255 * opacity);
  const __m256 strength = splat(opacity);
  const __m256i lowByte = _mm256_set1_epi32(0xff);
  std::int64_t k = 0;
  for (; k + 8 <= count; k += 8) {
    const KeyedColours colour = keyedAt(luma, chroma, k);
    const __m256 keep = _mm256_sub_ps(splat(1), _mm256_mul_ps(colour.alpha, strength));
    // Loaded once before the store, so all four channels are mixed from the pixel as it was.
    const __m256i pixels = load256(out + 4 * k);
    const auto channel = [&](__m256 value, int shift) {
      const __m256 there =
          _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(pixels, shift), lowByte));
      return _mm256_slli_epi32(
          codesOf(_mm256_add_ps(_mm256_mul_ps(value, scale), _mm256_mul_ps(there, keep))), shift);
    };
    store256(out + 4 * k,
             _mm256_or_si256(_mm256_or_si256(channel(colour.blue, 0), channel(colour.green, 8)),
                             _mm256_or_si256(channel(colour.red, 16), channel(colour.alpha, 24))));
  }
  if (k < count)
    plainRowKernels().keyedBgra(out + 4 * k, luma + k, chroma + 2 * k, count - k, opacity);
}

// Moves `out` towards `other` by take / 256: at 64, codes 100 and 200 give 19200 + 12800 + 128 =
// 32128, which becomes 125.
void mixBytes(std::uint8_t* out, const std::uint8_t* other, std::int64_t count,
              std::uint32_t take) {
  // With both weights adding up to 256, the largest sum is 255 · 256 + 128 = 65408, which still
  // fits 16 bits unsigned; the shift is logical for that reason.
  const __m256i keep = _mm256_set1_epi16(static_cast<short>(256 - take));
  const __m256i weight = _mm256_set1_epi16(static_cast<short>(take));
  const __m256i half = _mm256_set1_epi16(128);
  const __m256i zero = _mm256_setzero_si256();
  std::int64_t k = 0;
  for (; k + 32 <= count; k += 32) {
    const __m256i a = load256(out + k);
    const __m256i b = load256(other + k);
    const auto mixed = [&](__m256i x, __m256i y) {
      return _mm256_srli_epi16(
          _mm256_add_epi16(
              _mm256_add_epi16(_mm256_mullo_epi16(x, keep), _mm256_mullo_epi16(y, weight)), half),
          8);
    };
    const __m256i low = mixed(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero));
    const __m256i high = mixed(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero));
    store256(out + k, _mm256_packus_epi16(low, high));
  }
  if (k < count) plainRowKernels().mixBytes(out + k, other + k, count - k, take);
}

// Adds a step to each code from 17 to 234 and leaves all others as they are, so black at 16 and
// white at 235 stay exact.
void grainLuma(std::uint8_t* out, const std::uint8_t* steps, std::int64_t count) {
  const __m256i low = _mm256_set1_epi8(17);
  const __m256i span = _mm256_set1_epi8(static_cast<char>(217));
  std::int64_t k = 0;
  for (; k + 32 <= count; k += 32) {
    const __m256i value = load256(out + k);
    // The subtraction wraps, so one comparison tests both ends: 16 becomes 255 and 235 becomes
    // 218, both above 217, while 17 … 234 become 0 … 217.
    const __m256i shifted = _mm256_sub_epi8(value, low);
    // AVX2 compares bytes only as signed values, so the unsigned "at most" is expressed as the
    // minimum being the value itself.
    const __m256i between = _mm256_cmpeq_epi8(_mm256_min_epu8(shifted, span), shifted);
    // The addition wraps too, which lets a step be negative: −1 is the byte 255, and 100 + 255
    // leaves 99.
    store256(out + k, _mm256_add_epi8(value, _mm256_and_si256(load256(steps + k), between)));
  }
  if (k < count) plainRowKernels().grainLuma(out + k, steps + k, count - k);
}

}  // namespace

// The table is built at the first call and never changes afterwards; the language makes that first
// construction safe between threads, and callers may keep the reference.
const RowKernels& wideKernelTable() {
  // Every kernel this set has in vectors replaces the plain one; the rest stay plain. Chroma
  // from graphics is one of those: three samples a pair spread over two vectors cost more
  // shuffling than the arithmetic they would save.
  static const RowKernels kernels = [] {
    // Starting from a copy of the plain table means that a kernel not assigned below still has a
    // working entry.
    RowKernels made = plainRowKernels();
    made.blendRows = blendRows;
    made.resampleRow = resampleRow;
    made.writeLuma = writeLuma;
    made.writeChroma = writeChroma;
    made.writePremultipliedLuma = writePremultipliedLuma;
    made.premultipliedLuma = premultipliedLuma;
    made.premultipliedChroma = premultipliedChroma;
    made.writeBgraFromVideo = writeBgraFromVideo;
    made.writeBgraFromBgra = writeBgraFromBgra;
    made.keyedLuma = keyedLuma;
    made.keyedChroma = keyedChroma;
    made.keyedBgra = keyedBgra;
    made.mixBytes = mixBytes;
    made.grainLuma = grainLuma;
    return made;
  }();
  return kernels;
}

}  // namespace RenderKit
