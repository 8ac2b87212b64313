#include "RenderKit/Drawing/RowKernels.h"

#include <cstdlib>
#include <string_view>

namespace RenderKit {

// The vector set, built for processors with AVX2; call only once the check has found them.
const RowKernels& wideKernelTable();

const RowKernels* wideRowKernels() {
  static const RowKernels* const wide =
      __builtin_cpu_supports("avx2") ? &wideKernelTable() : nullptr;
  return wide;
}

const RowKernels& rowKernels() {
  static const RowKernels& chosen = []() -> const RowKernels& {
    const char* plain = std::getenv("TESSARY_PLAIN_KERNELS");
    if (plain != nullptr && std::string_view(plain) == "1") return plainRowKernels();
    const RowKernels* wide = wideRowKernels();
    return wide != nullptr ? *wide : plainRowKernels();
  }();
  return chosen;
}

}  // namespace RenderKit
