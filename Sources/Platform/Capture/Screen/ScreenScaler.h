#pragma once

#include <cstdint>

#include "Platform/Capture/Screen/ScreenGrab.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Media/PixelBufferPool.h"

struct SwsContext;

namespace Platform {

// Scales screen pictures to one size as '420v' BT.709 (video range), in buffers of a pool of
// its own. One thread at a time.
class ScreenScaler {
 public:
  static constexpr int poolLimit = 5;

  // Width and height even and at least 2 (the program stops otherwise).
  ScreenScaler(std::int64_t width, std::int64_t height);
  ~ScreenScaler();
  ScreenScaler(const ScreenScaler&) = delete;
  ScreenScaler& operator=(const ScreenScaler&) = delete;

  // None when every buffer of the pool is in use.
  PixelBuffer::Ref convert(const ScreenGrab::Picture& picture);

 private:
  PixelBufferPool pool_;
  SwsContext* scaler_ = nullptr;
  int sourceWidth_ = 0;
  int sourceHeight_ = 0;
};

}  // namespace Platform
