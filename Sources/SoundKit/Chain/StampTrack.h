#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "Platform/RealTime/AtomicCount.h"
#include "Platform/RealTime/SharedSlots.h"

namespace SoundKit {

// The clock track of a ring: the last 64 stamps, each saying that the frame with absolute index
// `count` was (or will be) at host time `time` seconds. One writer notes stamps; one reader takes
// the new ones, and a slot the writer may have reused while it was being read is passed over.
class StampTrack {
 public:
  static constexpr std::int64_t slots = 64;

  StampTrack() = default;
  StampTrack(const StampTrack&) = delete;
  StampTrack& operator=(const StampTrack&) = delete;

  // How many stamps have been noted.
  Platform::AtomicCount noted;

  // Writer: notes one stamp and publishes it.
  void note(std::int64_t count, double time) noexcept {
    const std::int64_t i = noted.now();
    Platform::storeSlot(counts_[slot(i)], count);
    Platform::storeSlot(times_[slot(i)], time);
    noted.raise(1);
  }

  // Reader: calls `take(count, time)` for each stamp noted since the reader's own count `seen`,
  // oldest first, skipping any the writer has since overwritten or whose time is not finite;
  // then sets `seen` to the number noted.
  template <class Take>
  void takeNew(std::int64_t& seen, Take&& take) const {
    const std::int64_t end = noted.now();
    for (std::int64_t i = std::max(seen, end - (slots - 1)); i < end; ++i) {
      const std::int64_t count = Platform::loadSlot(counts_[slot(i)]);
      const double time = Platform::loadSlot(times_[slot(i)]);
      if (noted.now() - i <= slots - 1 && std::isfinite(time)) take(count, time);
    }
    seen = end;
  }

 private:
  static std::size_t slot(std::int64_t i) { return static_cast<std::size_t>(i & (slots - 1)); }

  std::array<std::int64_t, slots> counts_{};
  std::array<double, slots> times_{};
};

}  // namespace SoundKit
