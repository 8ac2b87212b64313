#include "StreamBase/HostTicker.h"

#include <unistd.h>

#include <algorithm>
#include <limits>

#include "Platform/Base/Precondition.h"
#include "Platform/Dispatch/QualityOfService.h"
#include "Platform/Dispatch/ThreadName.h"
#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Time/AbsoluteSleep.h"
#include "Platform/Time/HostClock.h"
#include "Platform/Time/RelativeSleep.h"
#include "Platform/Time/ThreadScheduling.h"

namespace StreamBase {

using Platform::MediaTime;

namespace {

constexpr double leastSleep = 50e-6;  // seconds

}  // namespace

// The generation and the outcome of the real-time request, shared by the ticker and its
// threads; the threads never hold the ticker itself.
struct HostTicker::Shared {
  mutable Platform::UnfairLock lock;
  std::int64_t generation = 0;
  std::optional<Platform::RealTimeOutcome> realTimeOutcome;

  std::int64_t raise() {
    std::lock_guard guard(lock);
    TESSARY_PRECONDITION(generation < std::numeric_limits<std::int64_t>::max(),
                         "a ticker's generation fits in 64 bits");
    return ++generation;
  }

  bool isCurrent(std::int64_t mine) const {
    std::lock_guard guard(lock);
    return generation == mine;
  }
};

HostTicker::HostTicker(bool realTime, std::string threadName)
    : realTime_(realTime),
      threadName_(std::move(threadName)),
      shared_(std::make_shared<Shared>()) {}

HostTicker::~HostTicker() {
  stop();
  join();
}

void HostTicker::start(const FrameCadence& cadence, Handler handler) {
  const std::int64_t generation = shared_->raise();
  const MediaTime epoch = Platform::HostClock::now();
  std::lock_guard guard(threadsMutex_);
  // Threads of earlier starts that have ended are joined here, so they do not pile up.
  std::erase_if(threads_, [](Running& running) {
    if (!running.ended->load()) return false;
    running.thread.join();
    return true;
  });
  auto ended = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([shared = shared_, generation, cadence, epoch, realTime = realTime_,
                      name = threadName_, handler = std::move(handler), ended]() mutable {
    run(std::move(shared), generation, cadence, epoch, realTime, name, std::move(handler));
    ended->store(true);
  });
  threads_.push_back({std::move(thread), std::move(ended)});
}

void HostTicker::stop() { shared_->raise(); }

void HostTicker::join() {
  std::vector<Running> running;
  {
    std::lock_guard guard(threadsMutex_);
    running.swap(threads_);
  }
  for (Running& each : running) {
    // An owner released by its own handler destroys the ticker on the ticker's thread; that
    // thread is past its last handler call and ends by itself.
    if (each.thread.get_id() == std::this_thread::get_id()) {
      each.thread.detach();
    } else {
      each.thread.join();
    }
  }
}

std::int64_t HostTicker::generation() const {
  std::lock_guard guard(shared_->lock);
  return shared_->generation;
}

std::optional<Platform::RealTimeOutcome> HostTicker::realTimeOutcome() const {
  std::lock_guard guard(shared_->lock);
  return shared_->realTimeOutcome;
}

void HostTicker::run(std::shared_ptr<Shared> shared, std::int64_t generation, FrameCadence cadence,
                     MediaTime epoch, bool realTime, const std::string& threadName,
                     Handler handler) {
  Platform::nameCurrentThread(threadName);
  Platform::applyToCurrentThread(Platform::QualityOfService::userInteractive);
  if (realTime) {
    // Once, before the first frame: when the system refuses, RealtimeKit is asked over the bus.
    Platform::RealTimeOutcome outcome = Platform::RealTimePolicy::request(cadence.interval());
    const Platform::ThreadScheduling got =
        Platform::completeRealTime(gettid(), threadName, outcome);
    if (got.granted == Platform::ThreadScheduling::Granted::realTime) {
      outcome = {true, got.level, 0};
    }
    std::lock_guard guard(shared->lock);
    shared->realTimeOutcome = outcome;
  }
  if (!shared->isCurrent(generation)) return;
  std::int64_t last = -1;
  for (;;) {
    TESSARY_PRECONDITION(last < std::numeric_limits<std::int64_t>::max(),
                         "frame indices fit in 64 bits");
    // When the last call ended after later frames had begun, those frames are skipped and
    // the current one, already begun, is delivered at once with its own time.
    const MediaTime now = Platform::HostClock::now();
    const std::int64_t frame = std::max(last + 1, cadence.frame(now, epoch));
    const MediaTime time = cadence.time(frame, epoch);
    // A frame already begun still sleeps a moment, so a real-time thread that has fallen
    // behind blocks once a frame: the system ends a real-time thread that runs its real-time
    // limit (RLIMIT_RTTIME, which RealtimeKit has lowered) without ever blocking. That moment
    // is counted from the sleep itself: a deadline read from the clock before it may already
    // have passed when a busy machine runs the thread again, and would not block.
    if (time > now.advanced(leastSleep)) {
      Platform::sleepUntil(time);
    } else {
      Platform::sleepFor(leastSleep);
    }
    if (!shared->isCurrent(generation)) return;
    handler(frame, time);
    if (!shared->isCurrent(generation)) return;
    last = frame;
  }
}

}  // namespace StreamBase
