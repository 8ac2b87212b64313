#include "QovVovividir/TessaryApp/TessaryApp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "Pellora/BrowserSignIn.h"
#include "Platform/Crash/CrashDiagnostics.h"
#include "Platform/Pdf/ConfinedPdf.h"
#include "Platform/WebAuth/CallbackListener.h"
#include "Platform/WebAuth/DesktopEntry.h"
#include "QovVovividir/Account/AppAccount.h"
#include "QovVovividir/Account/ReportsSetting.h"
#include "QovVovividir/Account/RigHost.h"
#include "QovVovividir/Kit/Look/DarkScheme.h"
#include "QovVovividir/Kit/Look/Fonts.h"
#include "QovVovividir/Kit/Look/Resources.h"
#include "QovVovividir/Plumbing/TerminationSignals.h"
#include "QovVovividir/TessaryApp/AppParts.h"
#include "QovVovividir/TessaryApp/Shell.h"
#include "Studio/After/ClipFileWork.h"
#include "Studio/Session/Folders.h"
#include "SupportKit/AppVersion.h"

namespace QovVovividir::TessaryApp {

namespace {

constexpr const char* socketName = "callback";

// Says once, on the standard error, how long the start took until the window was first painted.
class FirstPaint final : public QObject {
 public:
  explicit FirstPaint(QElapsedTimer started) : started_(started) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() && !told_) {
      told_ = true;
      std::fprintf(stderr, "Tessary: the gate was first painted %lld ms after the start\n",
                   static_cast<long long>(started_.elapsed()));
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QElapsedTimer started_;
  bool told_ = false;
};

}  // namespace

int run(int argc, char** argv) {
  QElapsedTimer started;
  started.start();
  QApplication application(argc, argv);
  QApplication::setApplicationName("Tessary");
  QApplication::setDesktopFileName("tessary");
  useDarkScheme(application);
  const std::optional<std::string> address =
      argc > 1 ? std::optional<std::string>(argv[1]) : std::nullopt;
  const std::string scheme(Pellora::BrowserSignIn::callbackScheme);

  // One instance listens for the addresses the desktop hands to later starts.
  GateView* gate = nullptr;
  std::unique_ptr<Platform::CallbackListener> listener;
  if (const auto socket = Platform::CallbackListener::socketPath(socketName)) {
    auto listening = Platform::CallbackListener::listen(*socket, scheme, AppAccount::mainQueue(),
                                                        [&gate](std::string callback) {
                                                          if (gate != nullptr)
                                                            gate->receiveCallback(callback);
                                                        });
    if (listening) {
      listener = std::move(*listening);
    } else if (listening.error().code == std::errc::address_in_use) {
      if (!address) {
        std::fprintf(stderr, "Tessary is already running.\n");
        return 1;
      }
      const auto forwarded = Platform::forwardCallback(*socket, *address);
      if (!forwarded) std::fprintf(stderr, "Tessary: %s\n", forwarded.error().sentence.c_str());
      return forwarded ? 0 : 1;
    } else {
      std::fprintf(stderr, "Tessary: %s\n", listening.error().sentence.c_str());
    }
  } else {
    std::fprintf(stderr, "Tessary: no runtime folder; the browser cannot hand a sign-in back\n");
  }
  const auto entry = Platform::DesktopEntry::install(
      "tessary.desktop",
      Platform::DesktopEntry::text("Tessary", QCoreApplication::applicationFilePath().toStdString(),
                                   scheme));
  if (!entry) std::fprintf(stderr, "Tessary: %s\n", entry.error().sentence.c_str());

  const std::filesystem::path data = Studio::Folders::mac().root;
  std::error_code unmade;
  std::filesystem::create_directories(data, unmade);
  const auto crashes = Platform::CrashDiagnostics::shared().start(
      data / "crash record", SupportKit::AppVersion::running().number());
  if (!crashes) std::fprintf(stderr, "Tessary: %s\n", crashes.error().sentence.c_str());
  Platform::ConfinedPdf::removeLeftovers();

  Fonts::registerFrom(Resources::folder() / "Fonts");
  ReportsSetting::shared().start();
  RigHost host(hostSetting());
  Shell shell(shellParts(host));
  gate = &shell.gate();
  // Says on the standard error when a church's studio opens, how long after the start, and
  // when it closes. The gate may have let a saved sign-in through while the shell was made.
  bool studioOpen = false;
  const auto tellStudio = [&host, &studioOpen, started] {
    const bool open = host.rig() != nullptr;
    if (open == std::exchange(studioOpen, open)) return;
    if (!open) {
      std::fprintf(stderr, "Tessary: the studio is closed\n");
      return;
    }
    const auto& identity = AppAccount::session().identity().get();
    std::fprintf(stderr, "Tessary: the studio of %s is open, %lld ms after the start\n",
                 identity ? identity->scope().c_str() : "nobody",
                 static_cast<long long>(started.elapsed()));
  };
  const Platform::Observation studio = host.observeStudio(tellStudio);
  tellStudio();

  // The desktop's logout asks like Quit; a termination signal shuts the studio down and ends
  // the program without a question, so a recording is closed cleanly either way.
  shell.delegate().answerLogouts(application);
  const TerminationSignals signals([&shell] {
    std::fprintf(stderr, "Tessary: ending on a termination signal\n");
    shell.delegate().terminateNow();
    QCoreApplication::quit();
  });

  FirstPaint firstPaint(started);
  application.installEventFilter(&firstPaint);
  shell.show();
  // A first start given an address hands it on like a forwarded one.
  if (address) shell.gate().receiveCallback(*address);
  const int code = QApplication::exec();
  gate = nullptr;
  // A recording still being hashed for the clip service is waited for, not cut off while the
  // program's objects are taken down.
  Studio::ClipFileWork::shared().end();
  // An update's new version starts only once this one no longer holds the callback socket, or
  // it would find "Tessary is already running" and end.
  if (const std::function<void()> afterQuit = shell.takeAfterQuit()) {
    listener.reset();
    afterQuit();
  }
  return code;
}

}  // namespace QovVovividir::TessaryApp
