#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Dispatch/Cancellation.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Http/HttpSession.h"
#include "Platform/Update/AppcastItem.h"
#include "Platform/Update/UpdateDelegate.h"
#include "Platform/Update/UpdateSettings.h"
#include "Platform/Update/UpdateUserInterface.h"

namespace Platform {

// The program's way of ending itself before the new version starts: it runs the app's quit
// path and, once quitting is decided, calls `start` (which starts the new executable) just before
// the program ends. A quit that is refused never calls it.
using UpdateRelaunch = std::function<void(std::function<void()> start)>;

// The standard updater controller: checks the feed (background or by the user), offers the newest
// version above the running one, downloads it to `folders.downloads` (https only, cut off past the
// item's length), verifies its signature, expands it with `installUpdate`, and relaunches into it
// through `relaunch`. Every step asks `delegate` first, on the main queue; the web work runs on a
// worker. Main queue only; `main`, `delegate` and `ui` outlive it; work still in flight when it
// goes is dropped.
class UpdateController {
 public:
  UpdateController(MainQueue& main, std::shared_ptr<HttpSession> session, UpdateSettings settings,
                   UpdateDelegate& delegate, UpdateUserInterface& ui, UpdateRelaunch relaunch);
  // Cancels the web request in flight and waits for the worker to let go of it.
  ~UpdateController();
  UpdateController(const UpdateController&) = delete;
  UpdateController& operator=(const UpdateController&) = delete;

  // Schedules the first background check `firstCheckSeconds` from now, then one every
  // `checkEverySeconds`.
  void start();
  void checkInBackground();
  void checkByUser();
  // A check, download or install is under way, or a found update waits for the user's answer
  // (a second request meanwhile is ignored).
  bool isBusy() const { return busy_; }

 private:
  using Self = std::shared_ptr<UpdateController*>;
  using Weak = std::weak_ptr<UpdateController*>;

  void check(UpdateCheck kind);
  void feedRead(UpdateCheck kind, const Expected<std::optional<AppcastItem>>& newest);
  void chosen(UpdateCheck kind, const AppcastItem& item, bool install);
  void installed(UpdateCheck kind, const AppcastItem& item,
                 const Expected<std::filesystem::path>& executable);
  // Ends the check; a user's check tells why it ended without an update.
  void end(UpdateCheck kind, const std::optional<std::string>& sentence);
  // Runs `work` on the worker, then hands its result to `then` on the main queue, unless the
  // controller has gone by then.
  template <typename Result>
  void onWorker(
      std::function<Result(HttpSession&, const UpdateSettings&, const Cancellation&)> work,
      std::function<void(UpdateController&, const Result&)> then);
  static UpdateController* alive(const Weak& weak);

  MainQueue& main_;
  const std::shared_ptr<HttpSession> session_;
  const UpdateSettings settings_;
  UpdateDelegate& delegate_;
  UpdateUserInterface& ui_;
  const UpdateRelaunch relaunch_;
  const Cancellation cancellation_;
  bool busy_ = false;
  ScheduledWork firstCheck_;
  RepeatingTimer laterChecks_;
  const Self self_ = std::make_shared<UpdateController*>(this);
  std::unique_ptr<SerialQueue> worker_;  // last: it ends before anything its work reads
};

}  // namespace Platform
