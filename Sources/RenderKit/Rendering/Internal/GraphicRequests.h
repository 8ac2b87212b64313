#pragma once

#include <cstdint>
#include <memory>

#include "Platform/RealTime/RealTimeCourier.h"
#include "Platform/Time/Date.h"
#include "Platform/Time/MediaTime.h"
#include "RenderKit/Composing/Composer.h"
#include "StreamBase/FrameTime.h"
#include "StreamBase/RenderPlan.h"

namespace RenderKit {

// Asks the graphic cache, on the render thread's behalf, for the graphic pictures the live
// picture lacks — shown now or due within a second. The render thread only hands over the
// plan it drew (a reference, no copy) and the frame time; the thread "Tessary graphic asks"
// starts the drawings, which copies graphics and queues work. The ring holds 8 requests: a
// request that finds it full is dropped and counted, and the next frame asks again.
class GraphicRequests {
 public:
  static constexpr std::size_t slots = 8;

  explicit GraphicRequests(const Composer& composer);

  // The render thread only.
  void ask(const std::shared_ptr<const StreamBase::RenderPlan>& plan,
           const StreamBase::FrameTime& time);
  std::int64_t dropped() const noexcept { return courier_.dropped(); }

 private:
  struct Request {
    std::shared_ptr<const StreamBase::RenderPlan> plan;
    StreamBase::FrameTime time{Platform::MediaTime::invalid(), Platform::Date{}};
  };

  Platform::RealTimeCourier<Request> courier_;
};

}  // namespace RenderKit
