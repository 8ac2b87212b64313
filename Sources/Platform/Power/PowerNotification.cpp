/*
 * Keeps weak references to observers' tokens, so an observation's lifetime stays with its holder,
 * and runs the live ones on each post.
 */
#include "Platform/Power/PowerNotification.h"

#include <algorithm>

namespace Platform {

PowerObservation PowerNotification::observe(std::function<void()> handler) {
  auto token = std::make_shared<WorkToken>(std::move(handler));
  const std::lock_guard guard(mutex_);
  observers_.push_back(token);
  return PowerObservation(std::move(token));
}

void PowerNotification::post() {
  std::vector<std::shared_ptr<WorkToken>> live;
  {
    const std::lock_guard guard(mutex_);
    // Ended observations are cleared out only here, so their empty entries stay until the next
    // post.
    std::erase_if(observers_, [](const std::weak_ptr<WorkToken>& each) { return each.expired(); });
    for (const auto& each : observers_) {
      if (auto token = each.lock()) live.push_back(std::move(token));
    }
  }
  // Outside the lock: a handler may observe or end observations itself.
  for (const auto& token : live) token->run(true);
}

}  // namespace Platform
