// A slide deck's PDF as any bytes: it opens as a document or is refused, and the pages of a
// document are measured and drawn without reading out of bounds or stopping the program.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Platform/Draw/DrawContext.h"
#include "Platform/Pdf/PdfDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto document = Platform::PdfDocument::fromData(bytes);
  if (!document) return 0;
  const int pages = std::min((*document)->pageCount(), 3);
  for (int page = 0; page < pages; ++page) {
    const auto pageSize = (*document)->pageSize(page);
    if (!pageSize) continue;
    const double longest = std::max(pageSize->width, pageSize->height);
    if (!(longest > 0) || !std::isfinite(longest)) continue;
    auto context = Platform::DrawContext::make(48, 48);
    (*document)->drawPage(page, 48 / longest, *context);
    (void)context->finishImage();
  }
  return 0;
}
