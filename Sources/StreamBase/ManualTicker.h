#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "Platform/Dispatch/UnfairLock.h"
#include "StreamBase/Ticker.h"

namespace StreamBase {

// A ticker that delivers frames only when told to, on the thread that asks, from a fixed epoch:
// for stepping frame-driven work explicitly instead of by the clock. The handler runs outside
// the lock, so it may itself advance, skip or stop its ticker.
class ManualTicker final : public Ticker {
 public:
  explicit ManualTicker(const Platform::MediaTime& epoch) : epoch_(epoch) {}

  // The host time of frame 0.
  const Platform::MediaTime& epoch() const { return epoch_; }

  // Sets the cadence and handler and numbers the next frame 0; calls nothing.
  void start(const FrameCadence& cadence, Handler handler) override;

  // Drops the handler; the cadence and the next index stay.
  void stop() override;

  // Delivers up to `frames` frames now (0 or more; the program stops otherwise), fewer when the
  // ticker is stopped before or while it delivers them.
  void advance(std::int64_t frames);

  // Moves the next index forward to at least `to`; it never goes back.
  void skip(std::int64_t to);

 private:
  const Platform::MediaTime epoch_;
  Platform::UnfairLock lock_;
  std::optional<FrameCadence> cadence_;
  // Shared, so that a handler that stops or restarts its ticker is not destroyed mid-call.
  std::shared_ptr<const Handler> tick_;
  std::int64_t next_ = 0;
};

}  // namespace StreamBase
