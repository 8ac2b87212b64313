/*
 * Turns running totals into growth per update and keeps the latest ones in a sliding window,
 * judged only once it is full.
 */
#include "HealthWatch/Detectors/Struggling.h"

#include <algorithm>

namespace HealthWatch {

void Struggling::reset() {
  filled_ = 0;
  isOn_ = false;
}

bool Struggling::struggledIn(const Second& second) const {
  // The comparison is strict: of 60 frames, 3 missed is still within the share and 4 is not. A
  // second without frames or misses never counts.
  return static_cast<double>(second.missed) > share * static_cast<double>(second.frames);
}

bool Struggling::update(std::int64_t frames, std::int64_t missed, bool isRunning) {
  if (!isRunning) {
    reset();
    // `reset` leaves `last_` alone; clearing it makes the next running update a mere baseline, so
    // growth during the pause is not counted.
    last_.reset();
    return false;
  }
  if (!last_) {
    reset();
    last_ = Totals{frames, missed};
    return false;
  }
  const Second added{std::max<std::int64_t>(0, frames - last_->frames),
                     std::max<std::int64_t>(0, missed - last_->missed)};
  if (filled_ == window_.size()) {
    std::shift_left(window_.begin(), window_.end(), 1);
    --filled_;
  }
  window_[filled_++] = added;
  if (filled_ == window_.size()) {
    // With 600 frames in the window, 31 misses turn it on; if they all fell in one second, it
    // stays on until that second leaves the window.
    if (!isOn_) {
      Second sum;
      for (const Second& second : window_) {
        sum.frames += second.frames;
        sum.missed += second.missed;
      }
      isOn_ = struggledIn(sum);
    } else {
      isOn_ = std::ranges::any_of(window_, [this](const Second& s) { return struggledIn(s); });
    }
  }
  last_ = Totals{frames, missed};
  return isOn_;
}

}  // namespace HealthWatch
