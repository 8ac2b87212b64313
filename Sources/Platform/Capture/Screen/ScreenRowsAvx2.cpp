// Built for processors with AVX2; called only once the processor is known to have it.
#include <immintrin.h>

#include "Platform/Capture/Screen/ScreenRows.h"

// Only this file's own functions are built for processors with AVX2 (the program calls them only
// after checking that this one has it): the inline functions of the headers above stay plain, so
// the copy of one that the linker keeps never holds an instruction an older processor lacks.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace Platform {

namespace {

// The codes of eight pixels, whose blue and red (and green and X) stand as pairs of 16-bit
// words in each 32-bit lane, as 32-bit integers.
[[gnu::always_inline]] inline __m256i screenCodesOfEight(const ScreenRow::Weights& w,
                                                         __m256i blueRed, __m256i greenX) {
  const __m256i blueRedWeights =
      _mm256_set1_epi32(static_cast<std::int32_t>(static_cast<std::uint16_t>(w.blue)) |
                        static_cast<std::int32_t>(
                            static_cast<std::uint32_t>(static_cast<std::uint16_t>(w.red)) << 16));
  const __m256i greenWeight =
      _mm256_set1_epi32(static_cast<std::int32_t>(static_cast<std::uint16_t>(w.green)));
  const __m256i sum = _mm256_add_epi32(_mm256_madd_epi16(blueRed, blueRedWeights),
                                       _mm256_madd_epi16(greenX, greenWeight));
  return _mm256_srai_epi32(_mm256_add_epi32(sum, _mm256_set1_epi32(w.offset)), 15);
}

// Sixteen 32-bit codes, each within 0 to 255, as sixteen bytes in order.
[[gnu::always_inline]] inline void storeScreenCodes(__m256i first, __m256i second,
                                                    std::uint8_t* into) {
  // Words: first 0-3, second 0-3 | first 4-7, second 4-7; then bytes in the same lanes.
  const __m256i words = _mm256_packus_epi32(first, second);
  const __m256i bytes = _mm256_packus_epi16(words, words);
  // Bytes 0-3 f0-3, 4-7 s0-3 | 16-19 f4-7, 20-23 s4-7.
  const __m256i ordered =
      _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 0, 0, 0, 0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(into), _mm256_castsi256_si128(ordered));
}

}  // namespace

void screenRowToYCbCrAvx2(const std::uint8_t* bgrx, std::size_t count, std::uint8_t* luma,
                          std::uint8_t* blue, std::uint8_t* red) {
  const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF);
  std::size_t x = 0;
  for (; x + 16 <= count; x += 16) {
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bgrx + 4 * x));
    const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bgrx + 4 * x + 32));
    const __m256i firstBlueRed = _mm256_and_si256(first, lowBytes);
    const __m256i firstGreenX = _mm256_and_si256(_mm256_srli_epi32(first, 8), lowBytes);
    const __m256i secondBlueRed = _mm256_and_si256(second, lowBytes);
    const __m256i secondGreenX = _mm256_and_si256(_mm256_srli_epi32(second, 8), lowBytes);
    storeScreenCodes(screenCodesOfEight(ScreenRow::luma, firstBlueRed, firstGreenX),
                     screenCodesOfEight(ScreenRow::luma, secondBlueRed, secondGreenX), luma + x);
    storeScreenCodes(screenCodesOfEight(ScreenRow::blueDifference, firstBlueRed, firstGreenX),
                     screenCodesOfEight(ScreenRow::blueDifference, secondBlueRed, secondGreenX),
                     blue + x);
    storeScreenCodes(screenCodesOfEight(ScreenRow::redDifference, firstBlueRed, firstGreenX),
                     screenCodesOfEight(ScreenRow::redDifference, secondBlueRed, secondGreenX),
                     red + x);
  }
  screenRowToYCbCrPlain(bgrx + 4 * x, count - x, luma + x, blue + x, red + x);
}

}  // namespace Platform

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
