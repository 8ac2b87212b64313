#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/WorkToken.h"

namespace Platform {

// A main queue on a virtual clock that moves only when told to, for tests: timers and
// time-outs run at once, in time order, without waiting. Work may be handed over from any
// thread; it runs on the thread that calls `advance` or `runUntilIdle`.
class ManualMainQueue final : public MainQueue {
 public:
  explicit ManualMainQueue(MediaTime start = MediaTime::make(0, MediaTime::nanosecondTimescale));

  void async(std::function<void()> work) override;
  ScheduledWork after(double seconds, std::function<void()> work) override;
  RepeatingTimer repeating(double interval, std::function<void()> work) override;
  MediaTime now() const override;

  // Moves the clock `bySeconds` forward (finite, 0 or more; the program stops otherwise),
  // running every piece of work that falls due on the way in time order, with the clock at
  // each one's due time while it runs. A repeating timer runs once for each of its deadlines.
  void advance(double bySeconds);

  // Runs the work that is due now, including what that work hands over for now, without
  // moving the clock.
  void runUntilIdle();

 private:
  struct Timed {
    std::shared_ptr<WorkToken> token;
    MediaTime first;
    double interval = 0;     // 0 for work that runs once
    std::int64_t count = 0;  // the deadline this entry waits for: first + count × interval
  };
  // Due time, then the order in which the work was handed over.
  using Key = std::pair<MediaTime, std::uint64_t>;

  void schedule(Timed timed);
  bool runNextDueBy(const MediaTime& limit);

  mutable std::mutex mutex_;
  MediaTime now_;
  std::uint64_t handedOver_ = 0;
  std::map<Key, Timed> pending_;
};

}  // namespace Platform
