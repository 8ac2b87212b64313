// The /proc stat reader takes any bytes and gives a parent or nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "InputKit/Runtime/ProcessTree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)InputKit::parentInStat(text);
  return 0;
}
