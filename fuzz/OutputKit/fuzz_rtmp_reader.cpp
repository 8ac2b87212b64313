// Any bytes from a peer, split anywhere: the reader keeps its rules (see WireChecks.h). The
// first byte chooses the cuts.
#include <cstddef>
#include <cstdint>
#include <span>

#include "WireChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> input(data, size);
  const std::size_t cutBytes = std::min<std::size_t>(input[0] % 8, size - 1);
  if (WireChecks::readerCheck(input.subspan(1 + cutBytes), input.subspan(1, cutBytes))) {
    __builtin_trap();
  }
  return 0;
}
