// A deck's full-screen PDF as any bytes: the first page becomes a picture or is refused,
// without reading out of bounds or stopping the program.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Platform/Pdf/PdfDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto document = Platform::PdfDocument::fromData(bytes);
  if (!document || (*document)->pageCount() < 1) return 0;
  // A small picture keeps each run short; the placement is the same at any size.
  (void)(*document)->screenPicture(0, 192, 108);
  return 0;
}
