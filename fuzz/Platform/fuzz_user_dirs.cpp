// The user-dirs reader takes any bytes and gives a folder or nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Platform/Files/VideosFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)Platform::userFolder(text, "VIDEOS", "/home/anna");
  return 0;
}
