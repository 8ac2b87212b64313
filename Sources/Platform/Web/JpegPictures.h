#pragma once

#include <cstdint>
#include <span>

#include "Platform/Media/PixelBuffer.h"

namespace Platform {

// Decodes JPEG pictures into 'BGRA' buffers (opaque, so premultiplied as they are). One thread
// at a time.
class JpegPictures {
 public:
  struct Size {
    int width = 0;
    int height = 0;
  };

  JpegPictures();
  ~JpegPictures();
  JpegPictures(const JpegPictures&) = delete;
  JpegPictures& operator=(const JpegPictures&) = delete;

  // The picture size the JPEG's header declares; none when there is no readable header.
  std::optional<Size> size(std::span<const std::uint8_t> jpeg);

  // Decodes the JPEG into the buffer, which must be 'BGRA' of exactly the header's size; false
  // when it does not decode cleanly (the buffer's content is then undefined).
  bool decode(std::span<const std::uint8_t> jpeg, PixelBuffer& into);

 private:
  void* decoder_ = nullptr;  // the tjhandle
};

}  // namespace Platform
