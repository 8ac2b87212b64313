#pragma once

#include <cstdint>

#include "Platform/Base/Failure.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Media/PixelBufferPool.h"

struct SwsContext;

namespace Platform {

// Scales '420v' pictures of any size to one size, as '420v' with the source's colour tags, in
// buffers of a pool of its own (libswscale, bicubic). The conversion context is kept and made
// again only when the size of the source pictures changes. One thread at a time.
class PictureScaler {
 public:
  // Buffers in use at once; a caller that keeps more than this gets failures.
  static constexpr int poolLimit = 3;

  // Width and height at least 1 (the program stops otherwise).
  PictureScaler(std::int64_t width, std::int64_t height);
  ~PictureScaler();
  PictureScaler(const PictureScaler&) = delete;
  PictureScaler& operator=(const PictureScaler&) = delete;

  Expected<PixelBuffer::Ref> scale(const PixelBuffer& picture);

 private:
  PixelBufferPool pool_;
  SwsContext* context_ = nullptr;
  std::int64_t sourceWidth_ = 0;
  std::int64_t sourceHeight_ = 0;
};

}  // namespace Platform
