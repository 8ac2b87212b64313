#pragma once

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Http/HttpSession.h"
#include "Platform/Update/UpdateController.h"
#include "Platform/Update/UpdateInstall.h"
#include "Studio/Session/UpdateGate.h"
#include "Studio/Session/Updater.h"
#include "SupportKit/AppVersion.h"

class QMessageBox;
class QWidget;

namespace QovVovividir {

class FoundUpdateWindow;

// The program's update driver. It decides from the build's information whether this copy takes
// updates at all, makes and starts the update controller when it does, answers the controller's
// questions, and holds every step back through its gate while the studio is busy: no update is
// looked for in the background, offered or installed while a service is live or recording or a
// sermon is being sent, as a relaunch would take the church off air. Main queue only.
class AppUpdater final : public Platform::UpdateDelegate, public Platform::UpdateUserInterface {
 public:
  // How often the gate looks at the studio again while something waits.
  static constexpr double recheckSeconds = 5;
  // The build-information keys of the feed's address (https only) and of the public key that
  // updates are signed with.
  static constexpr const char* feedKey = "TessaryUpdateFeed";
  static constexpr const char* publicKeyKey = "TessaryUpdateKey";

  // What the controller needs beside the driver: how it reaches the web, where updates go, how
  // the new version starts and how this one ends before it does.
  struct Framework {
    std::shared_ptr<Platform::HttpSession> session;
    Platform::UpdateFolders folders;
    std::optional<std::string> runningVersion;
    std::string executableName;
    std::vector<std::string> arguments;
    Platform::UpdateRelaunch relaunch;
    // Where the found-update window hangs; none: a window of its own.
    QWidget* windowParent = nullptr;
  };

  // True only for a feed address that is a text parsing as a URL whose scheme is exactly
  // "https", and a public key that is a text that is not empty.
  static bool isConfigured(const SupportKit::AppVersion::Info& info);
  // What a background check is told while the studio is busy.
  static Platform::UpdateRefusal refusal();
  // The framework of this program: the web over libcurl, the user's update folders, the running
  // executable and its arguments.
  static Framework ofThisProgram(Platform::UpdateRelaunch relaunch, QWidget* windowParent);

  // With a framework and an information that `isConfigured` accepts, the controller is made and
  // started; otherwise there is none and nothing is ever checked.
  AppUpdater(Platform::MainQueue& main, Studio::UpdateGate::Busy busy,
             const SupportKit::AppVersion::Info& info = {},
             std::optional<Framework> framework = std::nullopt);
  ~AppUpdater() override;
  AppUpdater(const AppUpdater&) = delete;
  AppUpdater& operator=(const AppUpdater&) = delete;

  Studio::UpdateGate& gate() { return gate_; }
  bool hasController() const { return controller_ != nullptr; }
  Platform::UpdateController* controller() { return controller_.get(); }
  // "Check for Updates…" is offered: there is a controller and the studio is not busy.
  bool canCheck() const { return hasController() && !gate_.isBusy(); }
  // Tests both again, as the studio may have turned busy since the menu was built, and only then
  // asks the controller for a check the user sees.
  void checkForUpdates();

  // What the gate lets through once the studio is free.
  void checkInBackground();
  void offer();

  // The controller's questions.
  std::optional<Platform::UpdateRefusal> mayCheck(Platform::UpdateCheck kind) override;
  bool shouldPostponeRelaunch(const Platform::AppcastItem& item,
                              std::function<void()> installAndRelaunch) override;
  bool supportsGentleReminders() override { return true; }
  bool shouldShowFound(const Platform::AppcastItem& item, bool immediateFocus) override;

  // What the user sees.
  void showFound(const Platform::AppcastItem& item, bool gentle,
                 std::function<void(bool install)> choose) override;
  void showOutcome(const std::string& sentence) override;

  // The found-update window while it is open.
  FoundUpdateWindow* foundWindow() const;

 private:
  class Driving;

  Studio::UpdateGate gate_;
  // The gate's weak handle on this driver.
  std::shared_ptr<Driving> driving_;
  QWidget* windowParent_ = nullptr;
  // The driver's windows; each goes with the driver, or earlier with the window it hangs on.
  QPointer<FoundUpdateWindow> found_;
  QPointer<QMessageBox> outcome_;
  std::unique_ptr<Platform::UpdateController> controller_;
};

}  // namespace QovVovividir
