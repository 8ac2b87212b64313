#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "Platform/Dispatch/WorkToken.h"

namespace Platform {

// Keeps one observer's handler registered for as long as it lives. Once it is destroyed the
// handler neither runs nor starts again (a call running on another thread is waited for).
class PowerObservation {
 public:
  PowerObservation() = default;
  explicit PowerObservation(std::shared_ptr<WorkToken> token) : token_(std::move(token)) {}
  PowerObservation(PowerObservation&&) noexcept = default;
  PowerObservation& operator=(PowerObservation&& other) noexcept {
    if (this != &other) {
      end();
      token_ = std::move(other.token_);
    }
    return *this;
  }
  ~PowerObservation() { end(); }

  void end() {
    if (token_) token_->cancel();
    token_.reset();
  }

 private:
  std::shared_ptr<WorkToken> token_;
};

// One kind of power notification (the thermal state changed, low-power mode changed): its
// handlers run on the thread that posts it.
class PowerNotification {
 public:
  [[nodiscard]] PowerObservation observe(std::function<void()> handler);
  void post();

 private:
  std::mutex mutex_;
  std::vector<std::weak_ptr<WorkToken>> observers_;
};

}  // namespace Platform
