// Any bytes as a saved pending upload, and as the sizes and parts of one: each reader gives its
// value or nothing, never a crash.
#include <cstddef>
#include <cstdint>

#include "UploadFilesInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Pellora::readUploadFiles(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
