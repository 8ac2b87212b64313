#pragma once

#include <memory>

#include "Platform/Dispatch/WorkToken.h"

namespace Platform {

// Work that a queue repeats at a fixed interval for as long as this handle lives: destroying
// the handle or calling `cancel` stops it.
class [[nodiscard]] RepeatingTimer {
 public:
  RepeatingTimer() = default;
  explicit RepeatingTimer(std::shared_ptr<WorkToken> token) : token_(std::move(token)) {}
  RepeatingTimer(RepeatingTimer&& other) noexcept = default;
  RepeatingTimer& operator=(RepeatingTimer&& other) noexcept {
    if (this != &other) {
      cancel();
      token_ = std::move(other.token_);
    }
    return *this;
  }
  RepeatingTimer(const RepeatingTimer&) = delete;
  RepeatingTimer& operator=(const RepeatingTimer&) = delete;
  ~RepeatingTimer() { cancel(); }

  // After this returns the work does not run again; a call already running elsewhere has
  // ended. From within the work itself it returns at once.
  void cancel() {
    if (token_) token_->cancel();
    token_.reset();
  }

 private:
  std::shared_ptr<WorkToken> token_;
};

}  // namespace Platform
