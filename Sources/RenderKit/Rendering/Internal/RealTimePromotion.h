#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <optional>

#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/RealTime/RealTimeCourier.h"
#include "Platform/Time/MediaTime.h"
#include "Platform/Time/RealTimePolicy.h"
#include "RenderKit/Rendering/Internal/RenderNotes.h"

namespace RenderKit {

// The render thread's real-time scheduling: asked for at the first tick after every start;
// when the system refuses, the reason is logged once and the request repeated after 1 s, then
// after twice the previous wait, at most a minute. On a refusal RealtimeKit is asked too, on
// the render thread's behalf by its thread id, from a thread of its own ("Tessary rt ask"), so
// the render thread never waits for the bus; a later tick sees the answer. What the render
// thread got is noted in the process's scheduling book.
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
  // What the render thread asked the system for and how it answered, for the asking thread.
  struct Ask {
    pid_t thread = 0;
    Platform::RealTimeOutcome outcome;
    std::uint32_t serial = 0;
  };

  void promote(Platform::MediaTime time);
  void granted();
  // The asking thread: completes a refused request with RealtimeKit and answers.
  void complete(const Ask& ask);

  const bool wanted_;
  const double period_;
  const Platform::RealTimePolicy::Scheduler scheduler_;
  RenderNotes& notes_;

  mutable Platform::UnfairLock lock_;
  bool promoted_ = false;
  std::optional<Platform::MediaTime> due_;  // none: at the next tick
  double wait_;                             // the wait after the next refusal
  int loggedRefusal_ = 0;                   // the reason last logged, 0 after a grant
  bool asking_ = false;                     // RealtimeKit has been asked and not yet answered
  std::uint32_t serial_ = 0;                // of the latest request to RealtimeKit

  // The latest answer: its request's serial in the high half, the priority RealtimeKit granted
  // (0 for a refusal) in the low half.
  std::atomic<std::uint64_t> answer_{0};
  std::optional<Platform::RealTimeCourier<Ask>> asker_;  // last: gone first
};

}  // namespace RenderKit
