// The row kernels in 128-bit vectors with byte shuffles (SSSE3), for processors without AVX2.
// Only the horizontal pass is here: it is the one the compiler cannot turn into vector code
// by itself, since each column reads its own place of the row. This file alone is built for
// such processors and is called only after the processor check has found them; it uses no
// function of a shared header, only intrinsics and functions of its own.
#include <tmmintrin.h>

#include "RenderKit/Drawing/RowKernels.h"

namespace RenderKit {

namespace {

__m128i load(const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); }

// Group `group` of a plan: its four sample pairs, weighed.
__m128i weighedGroup(const std::uint16_t* row, const HorizontalPlan& plan, std::int64_t group) {
  const __m128i pairs =
      _mm_shuffle_epi8(load(row + plan.offsets[4 * group]), load(plan.groupMasks + 16 * group));
  const __m128i sums = _mm_madd_epi16(pairs, load(plan.weights + 4 * group));
  return _mm_srli_epi32(_mm_add_epi32(sums, _mm_set1_epi32(128)), 8);
}

void resampleRow(const std::uint16_t* row, const HorizontalPlan& plan, std::int64_t first,
                 std::int64_t end, std::uint16_t* out) {
  const RowKernels& plain = plainRowKernels();
  std::int64_t e = resampleUpToGroup(row, plan, first, end, out);
  for (; e + 8 <= end; e += 8) {
    const std::int64_t group = e / 4;
    if (plan.groupFits[group] & plan.groupFits[group + 1]) {
      // Each result is at most 255 × 128, so the signed packing keeps it.
      _mm_storeu_si128(
          reinterpret_cast<__m128i*>(out + e),
          _mm_packs_epi32(weighedGroup(row, plan, group), weighedGroup(row, plan, group + 1)));
    } else {
      plain.resampleRow(row, plan, e, e + 8, out);
    }
  }
  if (e < end) plain.resampleRow(row, plan, e, end, out);
}

}  // namespace

const RowKernels& shuffleKernelTable() {
  static const RowKernels kernels = [] {
    RowKernels made = plainRowKernels();
    made.resampleRow = resampleRow;
    return made;
  }();
  return kernels;
}

}  // namespace RenderKit
