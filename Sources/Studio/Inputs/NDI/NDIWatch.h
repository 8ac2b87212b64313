#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/ScheduledWork.h"
#include "Platform/Dispatch/TaskQueue.h"

namespace Studio {

// The watch that keeps looking for the NDI sources on the network while the studio is open.
// Each pass, the first at once: when `wanted` says there is something to look for, `search`
// runs on `searches` (it blocks while the network answers) and `look` gets its names back on
// the main queue; then the watch sleeps `pause` seconds and goes round again. It ends when
// cancelled, or at the first pass at which `wanted` gives none (its owner is gone).
//
// A cheap handle; copies share the one watch. Main queue only.
class NDIWatch {
 public:
  using Names = std::vector<std::string>;
  // True: look this pass; false: only sleep; none: end.
  using Wanted = std::function<std::optional<bool>()>;

  static constexpr double pause = 3;

  static NDIWatch start(Platform::MainQueue& main, Platform::TaskQueue& searches,
                        std::function<Names()> search, Wanted wanted,
                        std::function<void(Names)> look);

  // No pass starts after this; a search under way is not looked at.
  void cancel();
  bool isCancelled() const;

 private:
  struct Loop;
  explicit NDIWatch(std::shared_ptr<Loop> loop) : loop_(std::move(loop)) {}
  static void pass(const std::weak_ptr<Loop>& weak);
  static void sleep(Loop& loop);

  std::shared_ptr<Loop> loop_;
};

}  // namespace Studio
