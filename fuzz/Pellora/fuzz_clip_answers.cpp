// Any bytes as an answer of the clip service or one of its dates: each reader gives its value
// or nothing, never a crash.
#include <cstddef>
#include <cstdint>

#include "ClipAnswersInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Pellora::readClipAnswers(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
