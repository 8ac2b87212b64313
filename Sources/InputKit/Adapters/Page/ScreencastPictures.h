#pragma once

#include <string_view>

#include "InputKit/Contract/PicturePool.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Web/JpegPictures.h"
#include "StreamBase/CanvasSize.h"

namespace InputKit {

// Turns the pictures of a page's screencast (base64 JPEG text) into 'BGRA' pictures of a pool.
// A picture that is not base64, whose JPEG header is not readable or declares more than twice
// the canvas on a side, or that does not decode cleanly, gives none; only a header within the
// bound is ever decoded. One thread at a time.
class ScreencastPictures {
 public:
  explicit ScreencastPictures(StreamBase::CanvasSize canvas) : canvas_(canvas) {}

  Platform::PixelBuffer::Ref picture(std::string_view data, PicturePool& pool);

 private:
  StreamBase::CanvasSize canvas_;
  Platform::JpegPictures jpeg_;
};

}  // namespace InputKit
