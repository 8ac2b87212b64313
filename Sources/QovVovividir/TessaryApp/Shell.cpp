/*
 * Builds the program's window, quit decision, updater, gate and menus, and joins them with
 * callbacks that look up the studio at the moment they run. The Quit item, the window's close
 * button and an update's relaunch all ask the delegate first and then call the end function they
 * were given. The studio may be absent at any time, so each reader of the rig handles null. The
 * order of construction matters, as later parts take references to earlier ones.
 */
#include "QovVovividir/TessaryApp/Shell.h"

#include <QMenuBar>
#include <QMessageBox>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Account/SignOut.h"
#include "QovVovividir/Account/SignedInView.h"
#include "QovVovividir/Plumbing/WindowSize.h"
#include "QovVovividir/Settings/SettingsView.h"
#include "QovVovividir/TessaryApp/ClientLeader.h"
#include "Studio/Session/Rig.h"
#include "Studio/Session/UpdateGate.h"
#include "SupportKit/AppVersion.h"

namespace QovVovividir {

Shell::Shell(Parts parts) : parts_(std::move(parts)) {
  Platform::MainQueue& main = parts_.gate.main;
  // The delegate is made further down; this is sound because the callback looks at delegate_ only
  // when the window is closed.
  window_ = std::make_unique<MainWindow>([this] { return delegate_->shouldTerminate(); },
                                         [this] { parts_.end(); });
  // Settled before the delegate, which is given a reference to it. Given alerts are moved out, so
  // parts_.alerts is empty from here on and alerts_ is the one to use.
  alerts_ =
      parts_.alerts ? std::move(parts_.alerts) : std::make_unique<MessageBoxAlerts>(window_.get());
  delegate_ = std::make_unique<AppDelegate>(AppDelegate::Setting{
      [] { return RigHost::current(); }, parts_.sender, parts_.defaults, *alerts_});
  // The sender counts as busy with no studio open: an upload is not cut short by an update.
  std::optional<AppUpdater::Framework> framework;
  // Without a maker the framework stays empty, and the updater then makes no controller and checks
  // nothing.
  if (parts_.updateFramework) {
    framework = parts_.updateFramework(
        [this](std::function<void()> start) { relaunch(std::move(start)); });
    // The update windows hang on the main window, whatever parent the maker chose.
    framework->windowParent = window_.get();
  }
  updater_ = std::make_unique<AppUpdater>(
      main,
      [this] {
        return Studio::UpdateGate::isBusy(parts_.host.rig(), nullptr) || parts_.sender().isBusy();
      },
      parts_.info, std::move(framework));

  RigHost& host = parts_.host;
  Telemetry::Telemetry& telemetry = parts_.gate.telemetry;
  gate_ = new GateView(parts_.gate, std::move(parts_.browser),
                       [&host, &telemetry](const Pellora::Identity& identity) -> QWidget* {
                         return new SignedInView(host, identity, telemetry);
                       });
  // The main window owns the gate from here on; gate_ is only a plain pointer to it.
  window_->setCentralWidget(gate_);

  churchMenu_ = std::make_unique<ChurchMenu>(
      main, parts_.gate.session,
      ChurchMenu::Commands{[this] { return isOnAir(); },
                           [this] {
                             // With no studio open there is no lock, and the menu is told it is
                             // not locked.
                             const Studio::Rig* rig = parts_.host.rig();
                             return rig != nullptr && rig->lock().isLocked();
                           },
                           [this] { signOut(); },
                           [this](LiveModel::Screen screen, std::optional<PreparePage> page) {
                             showScreen(screen, page);
                           },
                           [this] { bringForward(); }});
  menus_ = new AppMenus(*window_->menuBar(), *churchMenu_->menu(), main,
                        {[this] { about(); }, [this] { return updater_->canCheck(); },
                         [this] { updater_->checkForUpdates(); },
                         [this] {
                           QWidget& settings = settingsWindow();
                           settings.show();
                           settings.raise();
                           settings.activateWindow();
                         },
                         [this] { quit(); }});

  // The gate holds back a rejected session while a service is on air; the Church menu's items
  // follow the studio, its lock and its service at once, shortcuts included.
  observations_.follow(
      main,
      [this] {
        // The results are thrown away on purpose: reading the lock and the live state here is what
        // makes a change in them run the second function. A value the second function comes to
        // depend on must be read here too.
        const Studio::Rig* rig = parts_.host.rig();
        if (rig != nullptr) {
          (void)rig->lock().isLocked();
          (void)rig->session().isLive();
        }
      },
      [this] {
        gate_->setOnAir(isOnAir());
        churchMenu_->rebuild();
      });
}

// Members go in reverse order of declaration: the observations before the menu and gate they
// update, the Settings window before the updater it points to, and the updater before the main
// window its own windows hang on. The parts go last, as the others refer to them.
Shell::~Shell() = default;

void Shell::show() {
  WindowSize::attach(*window_, parts_.defaults);
  window_->show();
  unnameClientLeader(*window_);
}

// Made without a parent, so it is a window of its own. Closing it only hides it, and the next call
// returns the same one.
QWidget& Shell::settingsWindow() {
  if (!settings_) {
    settings_ = std::make_unique<QWidget>();
    settings_->setObjectName("settingsWindow");
    settings_->setWindowTitle("Settings");
    auto* layout = new QVBoxLayout(settings_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The window is as large as its column, which is of a fixed width and as tall as its texts.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new SettingsView(parts_.gate.main, parts_.host.pictureSize(), updater_.get(),
                                       parts_.gate.reports));
  }
  return *settings_;
}

void Shell::showScreen(LiveModel::Screen screen, std::optional<PreparePage> page) {
  LiveModel& screens = parts_.host.screens();
  screens.screen.set(screen);
  // Without a page, the Prepare screen keeps the one it had.
  if (page) screens.preparePage.set(*page);
}

void Shell::signOut() {
  // The qualified name reaches the free function; a plain signOut would find this member instead.
  QovVovividir::signOut(RigHost::current(), *alerts_, parts_.sender(), parts_.gate.session);
}

void Shell::quit() {
  if (delegate_->shouldTerminate()) parts_.end();
}

void Shell::relaunch(std::function<void()> start) {
  if (!delegate_->shouldTerminate()) return;
  // Kept before the end is asked for, since the caller collects it once the event loop is over.
  // When quitting is refused, the function has already returned and `start` is dropped, so a later
  // ordinary quit does not launch the new version.
  afterQuit_ = std::move(start);
  parts_.end();
}

bool Shell::isOnAir() const {
  const Studio::Rig* rig = parts_.host.rig();
  return rig != nullptr && rig->session().isLive();
}

void Shell::bringForward() {
  // Only for a minimized window: showNormal() would also take a maximized one out of its maximized
  // state.
  if (window_->isMinimized()) window_->showNormal();
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void Shell::about() {
  QMessageBox box(window_.get());
  box.setObjectName("about");
  box.setWindowTitle("About Tessary");
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(SupportKit::AppVersion::running().line()));
  box.setStandardButtons(QMessageBox::Ok);
  // Blocks here in an event loop of its own until the box is dismissed, which is why the box can
  // live on the stack.
  box.exec();
}

}  // namespace QovVovividir
