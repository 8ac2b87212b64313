#pragma once

#include <optional>

#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Time/MediaTime.h"
#include "Platform/Time/RealTimePolicy.h"
#include "RenderKit/Rendering/Internal/RenderNotes.h"

namespace RenderKit {

// The render thread's real-time scheduling: asked for at the first tick after every start;
// when refused, the reason is logged once and the request repeated after 1 s, then after twice
// the previous wait, at most a minute.
class RealTimePromotion {
 public:
  RealTimePromotion(bool wanted, double period, Platform::RealTimePolicy::Scheduler scheduler,
                    RenderNotes& notes);

  // The render thread, at every tick: asks when it is due.
  void atTick(Platform::MediaTime time);
  // Asks again at the next tick, starting the waits afresh.
  void restart();
  // The render thread has real-time scheduling.
  bool promoted() const;

 private:
  void promote(Platform::MediaTime time);

  const bool wanted_;
  const double period_;
  const Platform::RealTimePolicy::Scheduler scheduler_;
  RenderNotes& notes_;

  mutable Platform::UnfairLock lock_;
  bool promoted_ = false;
  std::optional<Platform::MediaTime> due_;  // none: at the next tick
  double wait_;                             // the wait after the next refusal
  int loggedRefusal_ = 0;                   // the reason last logged, 0 after a grant
};

}  // namespace RenderKit
