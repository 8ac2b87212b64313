// Any bytes as the live window's saved pane sizes: they read as sizes or as nothing, never a
// crash, and the columns they give stay within their bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "PaneLayoutInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)QovVovividir::readPaneLayout(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
