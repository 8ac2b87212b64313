#pragma once

#include <functional>
#include <memory>

#include <QObject>

#include "Platform/Dispatch/MainQueue.h"

namespace QovVovividir {

// The main queue on Qt's event loop, so the studio's logic runs on the thread of the widgets.
// Made on that thread once the application object exists. Work handed over from any thread is
// posted to the loop and runs in the order it came; timed work runs on precise Qt timers, which
// follow the host's monotonic clock. Destroying the queue drops the work that has not run.
class QtMainQueue final : public Platform::MainQueue {
 public:
  QtMainQueue();
  ~QtMainQueue() override;
  QtMainQueue(const QtMainQueue&) = delete;
  QtMainQueue& operator=(const QtMainQueue&) = delete;

  void async(std::function<void()> work) override;
  Platform::ScheduledWork after(double seconds, std::function<void()> work) override;
  Platform::RepeatingTimer repeating(double interval, std::function<void()> work) override;
  // The host clock (`HostClock`).
  Platform::MediaTime now() const override;

 private:
  void onLoop(std::function<void()> work);
  void startTimer(double seconds, bool repeats, std::shared_ptr<Platform::WorkToken> token);

  // Lives on the loop's thread; posted work and timers belong to it and end with it.
  std::unique_ptr<QObject> context_;
};

}  // namespace QovVovividir
