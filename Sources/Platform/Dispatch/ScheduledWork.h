#pragma once

#include <memory>

#include "Platform/Dispatch/WorkToken.h"

namespace Platform {

// Work scheduled to run once, later. `cancel` keeps it from starting; letting the handle go
// leaves it scheduled.
class ScheduledWork {
 public:
  ScheduledWork() = default;
  explicit ScheduledWork(std::shared_ptr<WorkToken> token) : token_(std::move(token)) {}

  // After this returns the work does not start; a call already running elsewhere has ended.
  void cancel() {
    if (token_) token_->cancel();
  }

 private:
  std::shared_ptr<WorkToken> token_;
};

}  // namespace Platform
