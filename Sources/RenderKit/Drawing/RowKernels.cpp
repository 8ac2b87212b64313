#include "RenderKit/Drawing/RowKernels.h"

#include <cstdlib>
#include <string_view>

namespace RenderKit {

// The vector sets, each built for the processors that have its instructions; call one only
// once the check has found them.
const RowKernels& shuffleKernelTable();
const RowKernels& wideKernelTable();

const RowKernels* rowKernelsOf(KernelSet set) {
  switch (set) {
    case KernelSet::plain:
      return &plainRowKernels();
    case KernelSet::shuffles: {
      static const RowKernels* const shuffles =
          __builtin_cpu_supports("ssse3") ? &shuffleKernelTable() : nullptr;
      return shuffles;
    }
    case KernelSet::wide: {
      static const RowKernels* const wide =
          __builtin_cpu_supports("avx2") ? &wideKernelTable() : nullptr;
      return wide;
    }
  }
  return nullptr;
}

const RowKernels& rowKernels() {
  static const RowKernels& chosen = []() -> const RowKernels& {
    // The environment may ask for a lesser set, to compare them.
    const char* asked = std::getenv("TESSARY_KERNELS");
    const std::string_view most = asked != nullptr ? asked : "";
    if (most == "plain") return plainRowKernels();
    for (const KernelSet set : {KernelSet::wide, KernelSet::shuffles}) {
      if (most == "shuffles" && set == KernelSet::wide) continue;
      if (const RowKernels* kernels = rowKernelsOf(set)) return *kernels;
    }
    return plainRowKernels();
  }();
  return chosen;
}

}  // namespace RenderKit
