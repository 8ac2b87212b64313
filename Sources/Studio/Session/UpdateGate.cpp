/*
 * Requests from the update driver pass through holdBack, which asks the busy test and, when the
 * studio is busy, records the waiting step and schedules another look. The scheduled look and a
 * change in an observed value both end in serviceChanged, which takes the waiting step and runs it
 * once the test says free. Both callbacks reach the gate through a weak handle and do nothing once
 * it is gone.
 */
#include "Studio/Session/UpdateGate.h"

#include <algorithm>

#include "Platform/Observe/ReadScope.h"
#include "Studio/Session/Rig.h"
#include "Studio/Session/ServiceSession.h"

namespace Studio {

bool UpdateGate::isBusy(const ServiceSession* session, const Platform::Observable<bool>* sending) {
  if (sending != nullptr && sending->get()) return true;
  if (session == nullptr) return false;
  return session->isLive() || session->isRecording();
}

bool UpdateGate::isBusy(const Rig* rig, const Platform::Observable<bool>* sending) {
  return isBusy(rig != nullptr ? &rig->session() : nullptr, sending);
}

UpdateGate::UpdateGate(Platform::MainQueue& main, double recheck, Busy busy)
    : main_(main), recheckSeconds_(recheck), busy_(std::move(busy)) {
  watch();
}

bool UpdateGate::mayCheckInBackground() { return !holdBack(Waiting::check); }

bool UpdateGate::mayShowFound() { return !holdBack(Waiting::offer); }

bool UpdateGate::postponeInstall(std::function<void()> install) {
  if (!busy_()) return false;
  install_ = std::move(install);
  holdBack(Waiting::install);
  return true;
}

bool UpdateGate::holdBack(Waiting at) {
  if (!busy_()) return false;
  // The order of the enum's values decides: a check held back while an install waits leaves the
  // install waiting.
  waiting_.set(std::max(waiting_.get(), at));
  lookAgain();
  return true;
}

void UpdateGate::serviceChanged() {
  if (busy_()) {
    // A scheduled look fires once, so while the studio stays busy the next one has to be asked for
    // here.
    if (waiting_.get() != Waiting::nothing) lookAgain();
    return;
  }
  const Waiting held = waiting_.get();
  if (held == Waiting::nothing) return;
  // Cleared before the step runs, so that a step held back again during the call is not wiped
  // afterwards.
  waiting_.set(Waiting::nothing);
  switch (held) {
    case Waiting::nothing:
      break;
    case Waiting::check:
      if (const std::shared_ptr<Updater> updater = updater_.lock()) updater->checkInBackground();
      break;
    case Waiting::offer:
      if (const std::shared_ptr<Updater> updater = updater_.lock()) updater->offer();
      break;
    case Waiting::install: {
      // Moved out of the gate first, so the call may postpone another install or destroy the gate.
      const std::function<void()> install = std::move(install_);
      install_ = nullptr;
      if (install) install();
      break;
    }
  }
}

void UpdateGate::lookAgain() {
  if (recheck_) return;
  recheck_ = main_.after(recheckSeconds_, [weak = Weak(self_)] {
    UpdateGate* gate = alive(weak);
    if (gate == nullptr) return;
    // Emptied before looking, because lookAgain does nothing while this is set.
    gate->recheck_.reset();
    gate->serviceChanged();
  });
}

// A test such as isBusy stops at its first true answer, so the values it reads differ between
// runs; each change therefore starts a new watch.
void UpdateGate::watch() {
  Platform::ReadScope scope(main_, [weak = Weak(self_)] {
    UpdateGate* gate = alive(weak);
    if (gate == nullptr) return;
    gate->serviceChanged();
    // What was let through may have let the gate go.
    if (alive(weak) != nullptr) gate->watch();
  });
  (void)busy_();
  watching_ = scope.close();
}

UpdateGate* UpdateGate::alive(const Weak& weak) {
  const Self self = weak.lock();
  return self ? *self : nullptr;
}

}  // namespace Studio
