#pragma once

#include <cstdint>
#include <functional>

#include "Platform/Time/MediaTime.h"
#include "StreamBase/FrameCadence.h"

namespace StreamBase {

// Calls a handler once per frame of a cadence with the frame's index and the host time at which
// the frame begins. The index is the whole contract: it never goes back, never repeats, and
// jumps over frames that passed while the handler was busy, so handlers compute everything from
// it.
class Ticker {
 public:
  using Handler = std::function<void(std::int64_t frame, const Platform::MediaTime& time)>;

  virtual ~Ticker() = default;

  // Starts delivering frames from 0, replacing an earlier cadence and handler. The handler may
  // be called from another thread.
  virtual void start(const FrameCadence& cadence, Handler handler) = 0;

  virtual void stop() = 0;
};

}  // namespace StreamBase
