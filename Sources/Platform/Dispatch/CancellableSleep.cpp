#include "Platform/Dispatch/CancellableSleep.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace Platform {

bool sleepUnlessCancelled(std::chrono::nanoseconds duration, const Cancellation& cancellation) {
  struct Wake {
    std::mutex mutex;
    std::condition_variable changed;
  };
  const auto wake = std::make_shared<Wake>();
  const auto registration = cancellation.onCancel([wake] {
    std::lock_guard hold(wake->mutex);
    wake->changed.notify_all();
  });
  const auto end = std::chrono::steady_clock::now() + duration;
  std::unique_lock hold(wake->mutex);
  wake->changed.wait_until(hold, end, [&] { return cancellation.isCancelled(); });
  return !cancellation.isCancelled();
}

}  // namespace Platform
