// Any bytes pasted as a presentation's share link: an id or nothing, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "SlidesLinkInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)QovVovividir::readSlidesLink(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
