#include "RenderKit/Rendering/Internal/RealTimePromotion.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <string>

#include "Platform/Time/ShortTurns.h"
#include "Platform/Time/ThreadScheduling.h"

namespace RenderKit {

namespace {

using Platform::MediaTime;

// After a refusal of real-time scheduling the render thread asks again after this long, then
// after twice the previous wait, up to `longestPromotionWait`.
constexpr double firstPromotionWait = 1;
constexpr double longestPromotionWait = 60;

// The render thread's turns while it runs without real-time scheduling: about its own work for
// one picture, well under the kernel's usual turn.
constexpr double shortTurn = 0.001;

// Room for the render thread's requests: one outstanding, and the grants it notes.
constexpr std::size_t askRoom = 4;

// The name the system shows for a thread of this process.
std::string nameOf(pid_t thread) {
  std::ifstream comm("/proc/self/task/" + std::to_string(thread) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name.empty() ? "thread " + std::to_string(thread) : name;
}

}  // namespace

RealTimePromotion::RealTimePromotion(bool wanted, double period,
                                     Platform::RealTimePolicy::Scheduler scheduler,
                                     RenderNotes& notes)
    : wanted_(wanted),
      period_(period),
      scheduler_(scheduler),
      notes_(notes),
      wait_(firstPromotionWait) {
  if (wanted_) asker_.emplace("Tessary rt ask", askRoom, [this](Ask& ask) { complete(ask); });
}

void RealTimePromotion::atTick(MediaTime time) {
  bool asking = false;
  bool answered = false;
  {
    const std::lock_guard guard(lock_);
    if (!wanted_ || promoted_) return;
    if (asking_) {
      const std::uint64_t answer = answer_.load(std::memory_order_acquire);
      if (answer >> 32 == serial_) {
        asking_ = false;
        answered = (answer & 0xFFFF'FFFF) != 0;
      }
    }
    asking = !answered && (!due_ || time >= *due_);
  }
  if (answered) granted();
  if (asking) promote(time);
}

void RealTimePromotion::restart() {
  const std::lock_guard guard(lock_);
  promoted_ = false;
  due_.reset();
  wait_ = firstPromotionWait;
  // An answer still to come was for the thread of an earlier start.
  asking_ = false;
  ++serial_;
}

bool RealTimePromotion::promoted() const {
  const std::lock_guard guard(lock_);
  return promoted_;
}

void RealTimePromotion::promote(MediaTime time) {
  const Platform::RealTimeOutcome outcome = Platform::RealTimePolicy::request(period_, scheduler_);
  if (outcome.granted) {
    granted();
    (void)asker_->send(Ask{gettid(), outcome, 0});  // only noted
    return;
  }
  // Until real-time scheduling comes, if ever, the thread takes short turns: each picture's
  // work then waits less behind other programs when the tick wakes it.
  (void)Platform::askShortTurns(shortTurn);
  int logRefusal = 0;
  std::optional<Ask> ask;
  {
    const std::lock_guard guard(lock_);
    // A refusal usually lasts (the session lacks the privilege), so asking on every frame
    // would only fill the log; the reason is logged once and the request repeated less and
    // less often.
    if (loggedRefusal_ != outcome.error) logRefusal = outcome.error;
    loggedRefusal_ = outcome.error;
    due_ = time.advanced(wait_);
    wait_ = std::min(wait_ * 2, longestPromotionWait);
    if (!asking_) {
      asking_ = true;
      ask = Ask{gettid(), outcome, ++serial_};
    }
  }
  if (logRefusal != 0) notes_.say(RenderNotes::Kind::realTimeRefused, logRefusal);
  if (ask && !asker_->send(*ask)) {
    const std::lock_guard guard(lock_);
    if (serial_ == ask->serial) asking_ = false;
  }
}

void RealTimePromotion::granted() {
  bool logGrant = false;
  {
    const std::lock_guard guard(lock_);
    promoted_ = true;
    logGrant = loggedRefusal_ != 0;
    loggedRefusal_ = 0;
    due_.reset();
  }
  if (logGrant) notes_.say(RenderNotes::Kind::realTimeGranted);
}

void RealTimePromotion::complete(const Ask& ask) {
  const Platform::ThreadScheduling got =
      Platform::completeRealTime(ask.thread, nameOf(ask.thread), ask.outcome);
  if (ask.outcome.granted) return;
  const bool realTime = got.granted == Platform::ThreadScheduling::Granted::realTime;
  answer_.store(std::uint64_t{ask.serial} << 32 | static_cast<std::uint32_t>(realTime ? got.level : 0),
                std::memory_order_release);
}

}  // namespace RenderKit
