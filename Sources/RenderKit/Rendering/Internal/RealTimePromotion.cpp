#include "RenderKit/Rendering/Internal/RealTimePromotion.h"

#include <algorithm>
#include <mutex>

namespace RenderKit {

namespace {

using Platform::MediaTime;

// After a refusal of real-time scheduling the render thread asks again after this long, then
// after twice the previous wait, up to `longestPromotionWait`.
constexpr double firstPromotionWait = 1;
constexpr double longestPromotionWait = 60;

}  // namespace

RealTimePromotion::RealTimePromotion(bool wanted, double period,
                                     Platform::RealTimePolicy::Scheduler scheduler,
                                     RenderNotes& notes)
    : wanted_(wanted),
      period_(period),
      scheduler_(scheduler),
      notes_(notes),
      wait_(firstPromotionWait) {}

void RealTimePromotion::atTick(MediaTime time) {
  bool asking = false;
  {
    const std::lock_guard guard(lock_);
    asking = wanted_ && !promoted_ && (!due_ || time >= *due_);
  }
  if (asking) promote(time);
}

void RealTimePromotion::restart() {
  const std::lock_guard guard(lock_);
  promoted_ = false;
  due_.reset();
  wait_ = firstPromotionWait;
}

bool RealTimePromotion::promoted() const {
  const std::lock_guard guard(lock_);
  return promoted_;
}

void RealTimePromotion::promote(MediaTime time) {
  const Platform::RealTimeOutcome outcome = Platform::RealTimePolicy::request(period_, scheduler_);
  int logRefusal = 0;
  bool logGrant = false;
  {
    const std::lock_guard guard(lock_);
    promoted_ = outcome.granted;
    if (outcome.granted) {
      logGrant = loggedRefusal_ != 0;
      loggedRefusal_ = 0;
      due_.reset();
    } else {
      // A refusal usually lasts (the session lacks the privilege), so asking on every frame
      // would only fill the log; the reason is logged once and the request repeated less and
      // less often.
      if (loggedRefusal_ != outcome.error) logRefusal = outcome.error;
      loggedRefusal_ = outcome.error;
      due_ = time.advanced(wait_);
      wait_ = std::min(wait_ * 2, longestPromotionWait);
    }
  }
  if (logRefusal != 0) notes_.say(RenderNotes::Kind::realTimeRefused, logRefusal);
  if (logGrant) notes_.say(RenderNotes::Kind::realTimeGranted);
}

}  // namespace RenderKit
