// Any text as an RTMP address: none, or one whose normalised form reads back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "AddressCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (AddressCheck::addressCheck(text)) __builtin_trap();
  return 0;
}
