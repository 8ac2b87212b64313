// Any bytes as the update feed: a list of well-formed items or a refusal, never a crash.
#include <cstddef>
#include <cstdint>

#include "AppcastInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Platform::readAppcast(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
