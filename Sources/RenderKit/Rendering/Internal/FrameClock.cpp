/*
 * Turns the ticker's frame indices into an epoch, a count of skipped frames and the next frame's
 * time.
 */
#include "RenderKit/Rendering/Internal/FrameClock.h"

#include <algorithm>
#include <mutex>

namespace RenderKit {

using Platform::MediaTime;

FrameClock::Step FrameClock::step(std::int64_t n, MediaTime time) {
  const std::lock_guard guard(lock_);
  if (!epoch_) {
    // If the first index is 1000 at 50 frames a second, the epoch lies 20 s before `time`.
    const MediaTime sinceZero = cadence_.time(n, MediaTime::make(0, time.timescale));
    epoch_ = MediaTime::make(time.value - sinceZero.value, time.timescale);
  }
  // Index 13 after 10 gives 2; a repeated or lower index gives 0.
  const std::int64_t missed = last_ ? std::max<std::int64_t>(0, n - last_->n - 1) : 0;
  last_ = Tick{n, time};
  return {missed, *epoch_};
}

void FrameClock::restart() {
  const std::lock_guard guard(lock_);
  last_.reset();
  epoch_.reset();
}

std::optional<MediaTime> FrameClock::next() const {
  const std::lock_guard guard(lock_);
  if (!last_ || !epoch_) return std::nullopt;
  return cadence_.time(last_->n + 1, *epoch_);
}

}  // namespace RenderKit
