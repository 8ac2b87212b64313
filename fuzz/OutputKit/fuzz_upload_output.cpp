// The upload check's reader of the speed test's output takes any bytes and gives a
// speed or nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "OutputKit/Service/UploadCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto speed = OutputKit::UploadCheck::uploadSpeed(text);
  if (speed && *speed < 1) __builtin_trap();
  return 0;
}
