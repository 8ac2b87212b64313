// Any bytes as a recording, read from memory: its length, a picture and the start of its sound
// are each a value within their bounds or nothing, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <span>

#include "MediaReadersInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Pellora::readRecording(Platform::MediaSource::inMemory(std::span(data, size)));
  return 0;
}
