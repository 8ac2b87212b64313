/*
 * Finds the marker's flash in the program by sampling the patch's brightness, and gives the time
 * of each dark-to-lit edge to the shared phase, so a flash lasting several frames counts once.
 */
#include "Integration/Pipeline/FlashWatch.h"

#include <cmath>
#include <cstdint>

#include "Integration/Pipeline/Marker.h"

namespace ServiceHarness {
namespace {

// Whether the marker patch is lit: its luma on a coarse grid inside it, above halfway.
bool lit(const Platform::PixelBuffer& picture) {
  const Platform::PixelPlane& luma = picture.plane(0);
  const std::int64_t width = Marker::patchWidth * luma.width / 1920;
  const std::int64_t height = Marker::patchHeight * luma.rows / 1080;
  std::int64_t sum = 0;
  std::int64_t count = 0;
  // Only the middle half is sampled; at 1920×1080 that is rows 67, 101, 135 and 169.
  for (std::int64_t row = height / 4; row < height * 3 / 4; row += height / 8 + 1) {
    const std::uint8_t* samples = luma.data + row * static_cast<std::int64_t>(luma.bytesPerRow);
    for (std::int64_t column = width / 4; column < width * 3 / 4; column += width / 8 + 1) {
      sum += samples[column];
      ++count;
    }
  }
  return count > 0 && sum > count * (Marker::dark + Marker::white) / 2;
}

}  // namespace

void FlashWatch::video(const StreamBase::VideoFrame& frame) {
  const bool isLit = frame.pixels && lit(*frame.pixels);
  if (isLit && !wasLit_) {
    const double seconds = frame.time.seconds();
    // The nearest second: 12.98 gives -0.02, 13.01 gives 0.01.
    phase_->learn(seconds - std::round(seconds));
  }
  wasLit_ = isLit;
}

}  // namespace ServiceHarness
