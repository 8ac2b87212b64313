/*
 * Steps frames by hand: `advance` takes handler, index and time together under the lock, once per
 * frame, so changes made between frames take effect at the next.
 */
#include "StreamBase/ManualTicker.h"

#include <algorithm>
#include <limits>
#include <mutex>

#include "Platform/Base/Precondition.h"

namespace StreamBase {

void ManualTicker::start(const FrameCadence& cadence, Handler handler) {
  // Declared before the guard, so the replaced handler is released after the lock is left.
  auto tick = std::make_shared<const Handler>(std::move(handler));
  std::lock_guard guard(lock_);
  cadence_ = cadence;
  tick_.swap(tick);
  next_ = 0;
}

void ManualTicker::stop() {
  std::shared_ptr<const Handler> dropped;
  std::lock_guard guard(lock_);
  dropped.swap(tick_);
}

void ManualTicker::advance(std::int64_t frames) {
  TESSARY_PRECONDITION(frames >= 0, "a ticker advances by 0 frames or more");
  for (std::int64_t delivered = 0; delivered < frames; ++delivered) {
    std::shared_ptr<const Handler> tick;
    std::int64_t frame = 0;
    Platform::MediaTime time;
    {
      std::lock_guard guard(lock_);
      // A handler that stops the ticker in its second call ends `advance(5)` after 2 frames; one
      // that restarts it sends the remaining frames to the new handler, from index 0.
      if (!cadence_ || !tick_) return;
      TESSARY_PRECONDITION(next_ < std::numeric_limits<std::int64_t>::max(),
                           "frame indices fit in 64 bits");
      tick = tick_;
      // Raised before the call, so a nested `advance` continues with the following index.
      frame = next_++;
      time = cadence_->time(frame, epoch_);
    }
    (*tick)(frame, time);
  }
}

void ManualTicker::skip(std::int64_t to) {
  std::lock_guard guard(lock_);
  next_ = std::max(next_, to);
}

}  // namespace StreamBase
