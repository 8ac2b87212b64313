#include "Platform/Dispatch/ExitGate.h"

namespace Platform {

ExitGate::Pass::~Pass() {
  if (gate_ != nullptr) gate_->leave();
}

ExitGate::Pass ExitGate::enter() {
  const std::lock_guard hold(mutex_);
  if (shut_) return Pass(nullptr);
  ++inside_;
  return Pass(this);
}

void ExitGate::shut() {
  std::unique_lock hold(mutex_);
  shut_ = true;
  left_.wait(hold, [this] { return inside_ == 0; });
}

void ExitGate::leave() {
  // Told under the lock: a gate that is shut may go as soon as the last pass is let go.
  const std::lock_guard hold(mutex_);
  --inside_;
  left_.notify_all();
}

}  // namespace Platform
