#include "Platform/Dispatch/Cancellation.h"

#include <map>
#include <mutex>
#include <thread>

namespace Platform {

struct Cancellation::Registration::State {
  std::mutex mutex;
  bool cancelled = false;
  std::uint64_t nextId = 1;
  std::map<std::uint64_t, std::function<void()>> actions;
  // Held while the cancelling thread runs the actions, so that a registration ending on
  // another thread can wait for its action to finish. An action may cancel the token again.
  std::recursive_mutex running;
  std::thread::id canceller;
};

Cancellation::Registration::Registration(std::shared_ptr<State> state, std::uint64_t id)
    : state_(std::move(state)), id_(id) {}

Cancellation::Registration::Registration(Registration&& other) noexcept
    : state_(std::move(other.state_)), id_(other.id_) {
  other.id_ = 0;
}

Cancellation::Registration& Cancellation::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    end();
    state_ = std::move(other.state_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

Cancellation::Registration::~Registration() { end(); }

void Cancellation::Registration::end() {
  if (!state_) return;
  const auto state = std::move(state_);
  bool waitForAction = false;
  {
    std::lock_guard<std::mutex> hold(state->mutex);
    waitForAction = state->actions.erase(id_) == 0 && state->cancelled &&
                    state->canceller != std::this_thread::get_id();
  }
  if (waitForAction) std::lock_guard<std::recursive_mutex> wait(state->running);
}

Cancellation::Cancellation() : state_(std::make_shared<Registration::State>()) {}

void Cancellation::cancel() const {
  std::lock_guard<std::recursive_mutex> running(state_->running);
  std::map<std::uint64_t, std::function<void()>> actions;
  {
    std::lock_guard<std::mutex> hold(state_->mutex);
    if (state_->cancelled) return;
    state_->cancelled = true;
    state_->canceller = std::this_thread::get_id();
    actions.swap(state_->actions);
  }
  for (auto& [id, action] : actions) action();
}

bool Cancellation::isCancelled() const {
  std::lock_guard<std::mutex> hold(state_->mutex);
  return state_->cancelled;
}

Cancellation::Registration Cancellation::onCancel(std::function<void()> action) const {
  {
    std::lock_guard<std::mutex> hold(state_->mutex);
    if (!state_->cancelled) {
      const auto id = state_->nextId++;
      state_->actions.emplace(id, std::move(action));
      return Registration(state_, id);
    }
  }
  action();
  return Registration();
}

}  // namespace Platform
