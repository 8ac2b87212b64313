#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/ScheduledWork.h"
#include "Platform/Observe/Observable.h"
#include "Studio/Session/Updater.h"

namespace Studio {

class Rig;
class ServiceSession;

// Keeps software updates from interrupting a service. While the studio is busy (live,
// recording or sending a sermon) it holds back background checks, the showing of a found
// update and the relaunch that installs one; it remembers the most important thing that waits
// and lets it through as soon as the studio is free. It learns of that in two ways: it watches
// every observed value its busy test reads, and while something waits it looks again every
// `recheck` seconds, which catches what is not observed (a recorder still finishing its file
// after the run closed).
//
// The update driver owns the gate for the whole run of the program and sets itself as its
// `updater`. Main queue only; `main` outlives the gate, and its delayed work holds it weakly.
class UpdateGate {
 public:
  // What is held back, from least to most important; a later hold-back never lowers it.
  enum class Waiting { nothing, check, offer, install };

  using Busy = std::function<bool()>;

  // Busy while the sender sends (`sending` true: a clip is being prepared or uploaded), even
  // with no studio open; otherwise while the session's service is live or its runner still has
  // a recorder.
  static bool isBusy(const ServiceSession* session, const Platform::Observable<bool>* sending);
  // The same for the open studio's session; none: no studio is open.
  static bool isBusy(const Rig* rig, const Platform::Observable<bool>* sending);

  // Starts watching what `busy` reads at once.
  UpdateGate(Platform::MainQueue& main, double recheck, Busy busy);
  UpdateGate(const UpdateGate&) = delete;
  UpdateGate& operator=(const UpdateGate&) = delete;

  // Held weakly: a driver that went away is not called, and what it left waiting is dropped.
  void setUpdater(std::weak_ptr<Updater> updater) { updater_ = std::move(updater); }

  Waiting waiting() const { return waiting_.get(); }
  [[nodiscard]] Platform::Observation observeWaiting(std::function<void(const Waiting&)> observer) {
    return waiting_.observe(std::move(observer));
  }
  bool isBusy() const { return busy_(); }
  bool isRechecking() const { return recheck_.has_value(); }

  // True when a background check may run now; otherwise it is held back.
  bool mayCheckInBackground();
  // True when a found update may be shown now; otherwise the showing is held back.
  bool mayShowFound();
  // True when the install was postponed: `install` runs once the studio is free, in place of
  // any install postponed before. False when it may happen now; `install` is not kept.
  bool postponeInstall(std::function<void()> install);
  // Looks at the studio again and lets through what waits when it is free.
  void serviceChanged();

 private:
  using Self = std::shared_ptr<UpdateGate*>;
  using Weak = std::weak_ptr<UpdateGate*>;

  // Holds back what waits when the studio is busy; true when it did.
  bool holdBack(Waiting at);
  // Looks again after `recheck` seconds, unless a look is already due.
  void lookAgain();
  // Evaluates the busy test while watching what it reads.
  void watch();
  // The gate behind the weak handle, when it still exists.
  static UpdateGate* alive(const Weak& weak);

  Platform::MainQueue& main_;
  const double recheckSeconds_;
  const Busy busy_;
  std::weak_ptr<Updater> updater_;
  std::function<void()> install_;
  Platform::Observable<Waiting> waiting_{Waiting::nothing};
  std::optional<Platform::ScheduledWork> recheck_;
  Platform::Observation watching_;
  const Self self_ = std::make_shared<UpdateGate*>(this);
};

}  // namespace Studio
