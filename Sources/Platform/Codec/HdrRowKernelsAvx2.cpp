// Built for processors with AVX2 and FMA; called only once the processor is known to have them.
// Each step is the plain kernel's, eight pixels at once.
#include <immintrin.h>

#include "Platform/Codec/HdrRowKernels.h"

// Only this file's own functions are built for processors with AVX2 (the program calls them only
// after checking that this one has it): the inline functions of the headers above stay plain, so
// the copy of one that the linker keeps never holds an instruction an older processor lacks.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,fma")
#endif

namespace Platform {

namespace {

using namespace HdrRow;

[[gnu::always_inline]] inline __m256 broadcast(float value) { return _mm256_set1_ps(value); }

[[gnu::always_inline]] inline __m256 polynomialOfEight(const float (&c)[5], __m256 t) {
  __m256 sum = broadcast(c[4]);
  for (int power = 3; power >= 0; --power) sum = _mm256_fmadd_ps(sum, t, broadcast(c[power]));
  return sum;
}

[[gnu::always_inline]] inline __m256 displayGammaOfEight(__m256 light) {
  const __m256 x =
      _mm256_min_ps(_mm256_max_ps(light, broadcast(darkestLight)), broadcast(brightestLight));
  const __m256i bits = _mm256_castps_si256(x);
  const __m256 exponent =
      _mm256_cvtepi32_ps(_mm256_sub_epi32(_mm256_srai_epi32(bits, 23), _mm256_set1_epi32(127)));
  const __m256 mantissa = _mm256_castsi256_ps(_mm256_or_si256(
      _mm256_and_si256(bits, _mm256_set1_epi32(0x007fffff)), _mm256_set1_epi32(0x3f800000)));
  const __m256 t = _mm256_fmsub_ps(broadcast(2.0f), mantissa, broadcast(3.0f));
  const __m256 power = _mm256_mul_ps(_mm256_add_ps(exponent, polynomialOfEight(logOfMantissa, t)),
                                     broadcast(1 / 2.4f));
  const __m256i whole = _mm256_sub_epi32(
      _mm256_cvttps_epi32(_mm256_add_ps(power, broadcast(32.0f))), _mm256_set1_epi32(32));
  const __m256 u = _mm256_fmsub_ps(broadcast(2.0f), _mm256_sub_ps(power, _mm256_cvtepi32_ps(whole)),
                                   broadcast(1.0f));
  const __m256i fraction = _mm256_castps_si256(polynomialOfEight(powerOfFraction, u));
  return _mm256_castsi256_ps(_mm256_add_epi32(fraction, _mm256_slli_epi32(whole, 23)));
}

// Eight luma codes of luma values, into eight bytes.
[[gnu::always_inline]] inline void storeLumaCodes(__m256 y, std::uint8_t* into) {
  const __m256 code =
      _mm256_add_ps(_mm256_fmadd_ps(y, broadcast(219.0f), broadcast(16.0f)), broadcast(0.5f));
  const __m256 clipped = _mm256_min_ps(_mm256_max_ps(code, _mm256_setzero_ps()), broadcast(255.0f));
  const __m256i words = _mm256_cvttps_epi32(clipped);
  const __m256i bytes = _mm256_packus_epi16(_mm256_packus_epi32(words, words), words);
  // Codes 0-3 lead the low half, 4-7 the high half.
  const __m128i eight =
      _mm_unpacklo_epi32(_mm256_castsi256_si128(bytes), _mm256_extracti128_si256(bytes, 1));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(into), eight);
}

// Groups of eight pixels finished side by side: each pixel's work is one long chain of
// dependent steps, and with several chains in flight the processor overlaps them.
constexpr int groups = 4;

}  // namespace

void finishHdrRowAvx2(const MobiusToneMap* toneMap, const float* red, const float* green,
                      const float* blue, std::int64_t width, std::uint8_t* luma, float* fullBlue,
                      float* fullRed) {
  const MobiusToneMap map = toneMap != nullptr ? *toneMap : MobiusToneMap(1);
  const __m256 knee = broadcast(map.knee());
  const __m256 a = broadcast(map.a());
  const __m256 b = broadcast(map.b());
  const __m256 scale = broadcast(map.scale());
  std::int64_t x = 0;
  for (; x + 8 * groups <= width; x += 8 * groups) {
    __m256 r[groups];
    __m256 g[groups];
    __m256 bl[groups];
    for (int k = 0; k < groups; ++k) {
      r[k] = _mm256_loadu_ps(red + x + 8 * k);
      g[k] = _mm256_loadu_ps(green + x + 8 * k);
      bl[k] = _mm256_loadu_ps(blue + x + 8 * k);
    }
    if (toneMap != nullptr) {
      for (int k = 0; k < groups; ++k) {
        const __m256 brightest =
            _mm256_max_ps(_mm256_max_ps(r[k], g[k]), _mm256_max_ps(bl[k], broadcast(1e-6f)));
        const __m256 rolled = _mm256_div_ps(_mm256_mul_ps(scale, _mm256_add_ps(brightest, a)),
                                            _mm256_add_ps(brightest, b));
        const __m256 mapped =
            _mm256_blendv_ps(rolled, brightest, _mm256_cmp_ps(brightest, knee, _CMP_LE_OQ));
        const __m256 factor = _mm256_div_ps(mapped, brightest);
        r[k] = _mm256_mul_ps(r[k], factor);
        g[k] = _mm256_mul_ps(g[k], factor);
        bl[k] = _mm256_mul_ps(bl[k], factor);
      }
    }
    for (int k = 0; k < groups; ++k) {
      r[k] = displayGammaOfEight(r[k]);
      g[k] = displayGammaOfEight(g[k]);
      bl[k] = displayGammaOfEight(bl[k]);
    }
    for (int k = 0; k < groups; ++k) {
      const std::int64_t at = x + 8 * k;
      const __m256 y = _mm256_fmadd_ps(
          broadcast(blueWeight), bl[k],
          _mm256_fmadd_ps(broadcast(greenWeight), g[k], _mm256_mul_ps(broadcast(redWeight), r[k])));
      storeLumaCodes(y, luma + at);
      _mm256_storeu_ps(fullBlue + at, _mm256_mul_ps(_mm256_sub_ps(bl[k], y), broadcast(blueScale)));
      _mm256_storeu_ps(fullRed + at, _mm256_mul_ps(_mm256_sub_ps(r[k], y), broadcast(redScale)));
    }
  }
  finishHdrRowPlain(toneMap, red + x, green + x, blue + x, width - x, luma + x, fullBlue + x,
                    fullRed + x);
}

}  // namespace Platform

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
