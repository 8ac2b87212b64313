// A screencast picture as any text a browser might send as its data: base64 decoded, its JPEG
// header read and, when the header declares a picture within a small canvas twice over, decoded
// into a buffer of exactly that size. Nothing may crash or write past the buffer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Platform/Base/Base64.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Web/JpegPictures.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Platform::JpegPictures pictures;
  const auto bytes =
      Platform::base64Bytes(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!bytes) return 0;
  const auto declared = pictures.size(*bytes);
  if (!declared || declared->width > 2 * 64 || declared->height > 2 * 64) return 0;
  const auto buffer =
      Platform::PixelBuffer::make(declared->width, declared->height, Platform::PixelFormat::bgra);
  (void)pictures.decode(*bytes, *buffer);
  return 0;
}
