#pragma once

#include <cstdint>
#include <memory>

#include "Platform/Capture/Screen/ScreenGrab.h"
#include "Platform/Dispatch/HelperCrew.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Media/PixelBufferPool.h"

namespace Platform {

// Scales screen pictures to one size as '420v' BT.709 (video range), in buffers of a pool of
// its own. Each row of the screen is brought to Y'CbCr as zimg asks for it, and zimg scales the
// luma bicubically and the chroma bilinearly, to 4:2:0 co-sited to the left. A large screen is
// scaled in bands of the result's rows at once, on helper threads of the scaler's own beside the
// caller's, to the same bytes as in one. One thread at a time.
class ScreenScaler {
 public:
  static constexpr int poolLimit = 5;

  // Width and height even and at least 2 (the program stops otherwise). In `bands` bands, by
  // default two where there are four processors or more (a 2560 x 1440 screen takes some 4 ms in
  // one); in one when the system has no threads to give, and for screens smaller than 720p and
  // results of few rows.
  ScreenScaler(std::int64_t width, std::int64_t height, int bands = rowBandsHere());
  ~ScreenScaler();
  ScreenScaler(const ScreenScaler&) = delete;
  ScreenScaler& operator=(const ScreenScaler&) = delete;

  // None when every buffer of the pool is in use, or zimg cannot scale a picture of its size.
  PixelBuffer::Ref convert(const ScreenGrab::Picture& picture);

  // The bands the last picture was scaled in (0 before the first).
  int bands() const;

 private:
  struct Band;     // zimg's graph and buffers for one band of the result, for one size of screen
  struct Scaling;  // the bands for one size of screen
  struct Job;

  static void scaleBand(void* job, int band);

  PixelBufferPool pool_;
  std::unique_ptr<HelperCrew> crew_;  // none for one band
  std::unique_ptr<Scaling> scaling_;
};

}  // namespace Platform
