// Any bytes as AMF0 values: decoding stays whole and what it gives reads back the same.
#include <cstddef>
#include <cstdint>
#include <span>

#include "WireChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (WireChecks::decodeCheck(std::span<const std::uint8_t>(data, size))) __builtin_trap();
  return 0;
}
