// A screencast picture as any text a browser might send as its data, read for a small canvas:
// base64 decoded, its JPEG header checked against twice the canvas and, within that, decoded into
// a pooled picture of exactly the header's size. Nothing may crash or write past a buffer, and no
// picture may be larger than the bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "InputKit/Adapters/Page/ScreencastPictures.h"
#include "InputKit/Contract/PicturePool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static InputKit::ScreencastPictures pictures(StreamBase::CanvasSize(64, 48));
  static InputKit::PicturePool pool;
  const auto picture =
      pictures.picture(std::string_view(reinterpret_cast<const char*>(data), size), pool);
  if (picture && (picture->width() > 128 || picture->height() > 96)) std::abort();
  return 0;
}
