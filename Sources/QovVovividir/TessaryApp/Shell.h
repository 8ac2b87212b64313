#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "QovVovividir/Account/Alerts.h"
#include "QovVovividir/Account/AppDelegate.h"
#include "QovVovividir/Account/ChurchMenu.h"
#include "QovVovividir/Account/GateContext.h"
#include "QovVovividir/Account/GateView.h"
#include "QovVovividir/Account/RigHost.h"
#include "QovVovividir/Account/SignInBrowser.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "QovVovividir/TessaryApp/AppMenus.h"
#include "QovVovividir/TessaryApp/AppUpdater.h"
#include "QovVovividir/TessaryApp/MainWindow.h"
#include "SetupStore/Defaults.h"
#include "Studio/After/SermonSender.h"
#include "SupportKit/AppVersion.h"

namespace QovVovividir {

// The running application around the studio: the main window with the sign-in gate and, behind
// it, the signed-in church's studio; the menus and their shortcuts; the quit decision behind
// the Quit item, the window's close button and the desktop's logout; the update driver; the
// Settings window. The studio is open exactly while the signed-in content shows (the host
// opens and closes it as the gate swaps that content). Main queue only.
class Shell {
 public:
  struct Parts {
    GateContext gate;
    std::unique_ptr<SignInBrowser> browser;
    RigHost& host;
    SetupStore::Defaults& defaults;
    // The app's one sermon sender, made on first use.
    std::function<Studio::SermonSender&()> sender;
    // The build's information, which says whether this copy takes updates and from where.
    SupportKit::AppVersion::Info info;
    // Makes the update framework around the shell's relaunch; none: this copy has none.
    std::function<AppUpdater::Framework(Platform::UpdateRelaunch)> updateFramework;
    // How the shell asks; none: message boxes over the main window.
    std::unique_ptr<Alerts> alerts;
    // Ends the program once quitting was decided: the event loop's end.
    std::function<void()> end;
  };

  explicit Shell(Parts parts);
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  // Puts the window where it was last time, then shows it, under X11 as the one window of the
  // program with its name (ClientLeader.h).
  void show();

  MainWindow& window() { return *window_; }
  GateView& gate() { return *gate_; }
  ChurchMenu& churchMenu() { return *churchMenu_; }
  AppMenus& menus() { return *menus_; }
  AppDelegate& delegate() { return *delegate_; }
  AppUpdater& updater() { return *updater_; }
  RigHost& host() { return parts_.host; }
  // The Settings window, made on first use.
  QWidget& settingsWindow();

  // Switches the main window to the screen and, when given, the Prepare screen's page; a value
  // already shown is not written again.
  void showScreen(LiveModel::Screen screen, std::optional<PreparePage> page);
  // The Church menu's "Sign Out".
  void signOut();
  // The Quit item: ends the program when the quit decision lets it.
  void quit();
  // What is left to do once the event loop has ended and the program's listeners are closed:
  // starting the version an update installed. Empty unless an update relaunch quit the program.
  std::function<void()> takeAfterQuit() { return std::move(afterQuit_); }

 private:
  bool isOnAir() const;
  void bringForward();
  void about();
  // The update's relaunch: the quit path, and when it lets the program end, `start` after it.
  void relaunch(std::function<void()> start);

  Parts parts_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<Alerts> alerts_;
  std::unique_ptr<AppDelegate> delegate_;
  std::unique_ptr<AppUpdater> updater_;
  GateView* gate_;
  std::unique_ptr<ChurchMenu> churchMenu_;
  AppMenus* menus_;
  std::unique_ptr<QWidget> settings_;
  Observations observations_;
  std::function<void()> afterQuit_;
};

}  // namespace QovVovividir
