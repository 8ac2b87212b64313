#pragma once

#include <cstdint>
#include <memory>

#include "Platform/Capture/Screen/ScreenGrab.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Media/PixelBufferPool.h"

namespace Platform {

// Scales screen pictures to one size as '420v' BT.709 (video range), in buffers of a pool of
// its own. Each row of the screen is brought to Y'CbCr 4:4:4 as zimg asks for it, and zimg
// scales the luma bicubically and the chroma bilinearly, to 4:2:0 co-sited to the left. One
// thread at a time.
class ScreenScaler {
 public:
  static constexpr int poolLimit = 5;

  // Width and height even and at least 2 (the program stops otherwise).
  ScreenScaler(std::int64_t width, std::int64_t height);
  ~ScreenScaler();
  ScreenScaler(const ScreenScaler&) = delete;
  ScreenScaler& operator=(const ScreenScaler&) = delete;

  // None when every buffer of the pool is in use, or zimg cannot scale a picture of its size.
  PixelBuffer::Ref convert(const ScreenGrab::Picture& picture);

 private:
  struct Scaling;  // zimg's graph and buffers for one size of screen

  PixelBufferPool pool_;
  std::unique_ptr<Scaling> scaling_;
};

}  // namespace Platform
