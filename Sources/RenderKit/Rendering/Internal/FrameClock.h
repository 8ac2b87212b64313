#pragma once

#include <cstdint>
#include <optional>

#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Time/MediaTime.h"
#include "StreamBase/FrameCadence.h"

namespace RenderKit {

// The live loop's count of frames: the epoch of the frame indices the ticker gives (set by the
// first tick after a start), the last tick, and from them the frames missed before a tick and
// the time of the next frame. Under a small lock of its own.
class FrameClock {
 public:
  struct Step {
    std::int64_t missed;  // frame indices skipped before this tick; none at the first
    Platform::MediaTime epoch;
  };

  explicit FrameClock(StreamBase::FrameCadence cadence) : cadence_(cadence) {}

  // The render thread, at every tick.
  Step step(std::int64_t n, Platform::MediaTime time);
  // The next tick begins a new epoch and counts no missed frames.
  void restart();
  // The time of the frame after the last tick; none before the first.
  std::optional<Platform::MediaTime> next() const;

 private:
  struct Tick {
    std::int64_t n;
    Platform::MediaTime time;
  };

  const StreamBase::FrameCadence cadence_;
  mutable Platform::UnfairLock lock_;
  std::optional<Tick> last_;
  std::optional<Platform::MediaTime> epoch_;
};

}  // namespace RenderKit
