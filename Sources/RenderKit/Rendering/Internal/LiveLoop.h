#pragma once

#include <cstdint>
#include <functional>

#include "Platform/RealTime/PlanSwap.h"
#include "Platform/Time/MediaTime.h"
#include "RenderKit/Rendering/Internal/Delivery.h"
#include "RenderKit/Rendering/Internal/FrameClock.h"
#include "RenderKit/Rendering/Internal/LiveStatistics.h"
#include "RenderKit/Rendering/Internal/PreviewPasses.h"
#include "RenderKit/Rendering/Internal/RealTimePromotion.h"
#include "RenderKit/Rendering/Internal/RenderNotes.h"
#include "RenderKit/Rendering/Internal/RenderTargets.h"
#include "RenderKit/Rendering/Internal/TargetDrawing.h"
#include "RenderKit/Rendering/RenderClock.h"
#include "StreamBase/FrameCadence.h"

namespace RenderKit {

// The live tick, once a frame on the ticker's thread: asks for real-time scheduling when due,
// hands the last live picture again to the sinks for every frame the clock skipped (at most
// 150), draws the live picture and delivers it, counts the tick, and after a tick on time
// offers a preview pass. The tick up to the offer is one real-time section: it allocates,
// frees, logs and waits for nothing once the pictures it cycles through exist.
class LiveLoop {
 public:
  LiveLoop(StreamBase::FrameCadence cadence, const RenderClock& clock, RenderTargets& targets,
           FrameClock& frames, RealTimePromotion& promotion, TargetDrawing& drawing,
           const Delivery& delivery, LiveStatistics& statistics, PreviewPasses& previews,
           RenderNotes& notes);

  void tick(std::int64_t n, Platform::MediaTime time);
  // Called on the render thread with true when the live picture turns to its fallback and with
  // false when it shows its scene again; none removes it.
  void whenFallbackChanges(std::function<void(bool)> callback);

 private:
  void noteFallback(bool fell);

  const StreamBase::FrameCadence cadence_;
  const RenderClock& clock_;
  RenderTargets& targets_;
  FrameClock& frames_;
  RealTimePromotion& promotion_;
  TargetDrawing& drawing_;
  const Delivery& delivery_;
  LiveStatistics& statistics_;
  PreviewPasses& previews_;
  RenderNotes& notes_;
  Platform::PlanSwap<std::function<void(bool)>> whenFallbackChanges_{std::function<void(bool)>{}};
};

}  // namespace RenderKit
