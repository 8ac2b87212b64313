/*
 * Links the open scopes of a thread into a stack and lets the first change among the observables
 * read post one task to the main queue. Scope, tellers and observation share one state or its live
 * flag, so clearing the flag silences them all.
 */
#include "Platform/Observe/ReadScope.h"

#include <algorithm>

#include "Platform/Base/Precondition.h"

namespace Platform {

thread_local ReadScope* ReadScope::innermost_ = nullptr;

ReadScope::ReadScope(MainQueue& main, std::function<void()> changed)
    : state_(std::make_shared<State>(State{main, std::move(changed)})), outer_(innermost_) {
  innermost_ = this;
}

ReadScope::~ReadScope() {
  if (!open_) return;
  leave();
  *state_->alive = false;
}

Observation ReadScope::close() {
  TESSARY_PRECONDITION(open_, "a read scope is closed once");
  leave();
  return Observation(state_->alive);
}

void ReadScope::leave() {
  TESSARY_PRECONDITION(innermost_ == this, "read scopes close on their thread, inner ones first");
  innermost_ = outer_;
  open_ = false;
}

bool ReadScope::firstRead(const void* observable) {
  if (std::ranges::find(read_, observable) != read_.end()) return false;
  read_.push_back(observable);
  return true;
}

std::function<void()> ReadScope::teller() const {
  // Holding the state lets the teller outlive the scope, which is usually gone when a change
  // comes.
  return [state = state_] {
    if (state->told) return;
    state->told = true;
    state->main.async([state] {
      // Checked when the task runs, since the observation may have ended after it was posted.
      if (!*state->alive) return;
      // The watch has told: the observables may let its registrations go.
      *state->alive = false;
      state->changed();
    });
  };
}

}  // namespace Platform
