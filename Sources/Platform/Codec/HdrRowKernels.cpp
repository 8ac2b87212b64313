/*
 * Turns a row of linear light into luma codes and full-width colour differences, and chooses at
 * run time between the plain loop here and the AVX2 one. The AVX2 version also hands the pixels
 * left over from its last whole block to the plain one, so a change to the arithmetic here has to
 * be made there as well.
 */
#include "Platform/Codec/HdrRowKernels.h"

namespace Platform {

namespace {

template <bool toneMapped>
void finishPlainRow(MobiusToneMap map, const float* __restrict red, const float* __restrict green,
                    const float* __restrict blue, std::int64_t width, std::uint8_t* __restrict luma,
                    float* __restrict fullBlue, float* __restrict fullRed) {
  using namespace HdrRow;
  for (std::int64_t x = 0; x < width; ++x) {
    float r = red[x];
    float g = green[x];
    float b = blue[x];
    if constexpr (toneMapped) {
      const float redOrGreen = r > g ? r : g;
      // The floor keeps the division below from being 0 / 0 for a black pixel, and replaces a blue
      // that is not a number.
      const float blueOrLeast = b > 1e-6f ? b : 1e-6f;
      const float brightest = redOrGreen > blueOrLeast ? redOrGreen : blueOrLeast;
      const float scale = map(brightest) / brightest;
      r *= scale;
      g *= scale;
      b *= scale;
    }
    r = displayGamma(r);
    g = displayGamma(g);
    b = displayGamma(b);
    // The weights add up to 1, so a grey pixel has differences of about 0; white, y = 1, gets the
    // code 219 + 16 = 235.
    const float y = redWeight * r + greenWeight * g + blueWeight * b;
    luma[x] = videoCode(y, 219, 16);
    fullBlue[x] = (b - y) * blueScale;
    fullRed[x] = (r - y) * redScale;
  }
}

}  // namespace

void finishHdrRowPlain(const MobiusToneMap* toneMap, const float* red, const float* green,
                       const float* blue, std::int64_t width, std::uint8_t* luma, float* fullBlue,
                       float* fullRed) {
  if (toneMap != nullptr) {
    finishPlainRow<true>(*toneMap, red, green, blue, width, luma, fullBlue, fullRed);
  } else {
    // This map is only a filler argument: the `false` instance compiles its use out.
    finishPlainRow<false>(MobiusToneMap(1), red, green, blue, width, luma, fullBlue, fullRed);
  }
}

bool finishHdrRowHasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("fma") != 0;
  return has;
}

void finishHdrRow(const MobiusToneMap* toneMap, const float* red, const float* green,
                  const float* blue, std::int64_t width, std::uint8_t* luma, float* fullBlue,
                  float* fullRed) {
  if (finishHdrRowHasAvx2()) {
    finishHdrRowAvx2(toneMap, red, green, blue, width, luma, fullBlue, fullRed);
  } else {
    finishHdrRowPlain(toneMap, red, green, blue, width, luma, fullBlue, fullRed);
  }
}

}  // namespace Platform
