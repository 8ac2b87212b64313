#pragma once

#include <memory>

#include "Platform/Dispatch/MainQueue.h"
#include "Studio/Session/UpdateGate.h"
#include "Studio/Session/Updater.h"

namespace QovVovividir {

// The program's update driver: the gate that keeps updates away from a running service, and the
// update controller that finds and installs them. This build configures no updates (no update
// framework is part of it), so the program makes it without a controller and "Check for
// Updates…" stays disabled; the gate still follows the studio. Main queue only.
class AppUpdater {
 public:
  // How often the gate looks at the studio again while something waits.
  static constexpr double recheckSeconds = 5;

  AppUpdater(Platform::MainQueue& main, Studio::UpdateGate::Busy busy,
             std::shared_ptr<Studio::Updater> controller = nullptr);
  AppUpdater(const AppUpdater&) = delete;
  AppUpdater& operator=(const AppUpdater&) = delete;

  Studio::UpdateGate& gate() { return gate_; }
  bool hasController() const { return controller_ != nullptr; }
  // "Check for Updates…" is offered: there is a controller and the studio is not busy.
  bool canCheck() const { return hasController() && !gate_.isBusy(); }
  // Tests both again, as the studio may have turned busy since the menu was built, and only then
  // asks the controller for a check the user sees.
  void checkForUpdates();

 private:
  Studio::UpdateGate gate_;
  std::shared_ptr<Studio::Updater> controller_;
};

}  // namespace QovVovividir
