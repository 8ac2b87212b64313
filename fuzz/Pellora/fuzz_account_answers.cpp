// Any bytes as an answer of the sign-in services, a stored session, an identity or terms file,
// a callback address or a time stamp: each reader gives its value or nothing, never a crash.
#include <cstddef>
#include <cstdint>

#include "AccountAnswersInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Pellora::readAccountAnswers(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
