/*
 * Checks the size a screencast picture's JPEG header declares before taking a buffer from the pool
 * and decoding into it.
 */
#include "InputKit/Adapters/Page/ScreencastPictures.h"

#include "Platform/Base/Base64.h"

namespace InputKit {

Platform::PixelBuffer::Ref ScreencastPictures::picture(std::string_view data, PicturePool& pool) {
  const auto bytes = Platform::base64Bytes(data);
  if (!bytes) return nullptr;
  const auto size = jpeg_.size(*bytes);
  // On a 1920 by 1080 canvas, 3840 by 2160 passes and 3841 wide does not.
  if (!size || size->width > 2 * canvas_.width || size->height > 2 * canvas_.height) {
    return nullptr;
  }
  Platform::PixelBuffer::Ref buffer = pool.buffer(size->width, size->height);
  if (!buffer || !jpeg_.decode(*bytes, *buffer)) return nullptr;
  return buffer;
}

}  // namespace InputKit
