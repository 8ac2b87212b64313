#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEvent>
#include <QPalette>
#include <QUrl>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "Pellora/BrowserSignIn.h"
#include "Platform/Crash/CrashDiagnostics.h"
#include "Platform/WebAuth/CallbackListener.h"
#include "Platform/WebAuth/DesktopEntry.h"
#include "QovVovividir/Account/AppAccount.h"
#include "QovVovividir/Account/GateView.h"
#include "QovVovividir/Account/ReportsSetting.h"
#include "QovVovividir/Components/Fonts.h"
#include "QovVovividir/Components/Resources.h"
#include "QovVovividir/Components/Theme.h"
#include "Studio/Session/Folders.h"
#include "SupportKit/AppVersion.h"
#include "Telemetry/Client/Telemetry.h"

namespace {

using namespace QovVovividir;

constexpr const char* socketName = "callback";

// Says once, on the standard error, how long the start took until the gate was first painted.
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

// The workspace stands here as the window's canvas until the studio's own views exist.
QWidget* workspace(const Pellora::Identity&) {
  auto* canvas = new QWidget;
  canvas->setObjectName("workspace");
  canvas->setAutoFillBackground(true);
  QPalette palette = canvas->palette();
  palette.setColor(QPalette::Window, Theme::canvas());
  canvas->setPalette(palette);
  return canvas;
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer started;
  started.start();
  QApplication application(argc, argv);
  QApplication::setApplicationName("Tessary");
  QApplication::setDesktopFileName("tessary");
  const std::optional<std::string> address =
      argc > 1 ? std::optional<std::string>(argv[1]) : std::nullopt;
  const std::string scheme(Pellora::BrowserSignIn::callbackScheme);

  // One instance listens for the addresses the desktop hands to later starts.
  GateView* gate = nullptr;
  std::unique_ptr<Platform::CallbackListener> listener;
  if (const auto socket = Platform::CallbackListener::socketPath(socketName)) {
    auto listening = Platform::CallbackListener::listen(
        *socket, scheme, AppAccount::mainQueue(), [&gate](std::string callback) {
          if (gate != nullptr) gate->receiveCallback(callback);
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
  ReportsSetting::shared().start();
  Fonts::registerFrom(Resources::folder() / "Fonts");

  GateContext context{AppAccount::mainQueue(),
                      AppAccount::session(),
                      AppAccount::terms(),
                      ReportsSetting::shared(),
                      Telemetry::Telemetry::shared(),
                      [](const Platform::Url& page) {
                        QDesktopServices::openUrl(QUrl(QString::fromStdString(page.absoluteString)));
                      },
                      Platform::Date::now,
                      bootClockSeconds,
                      [](GateFace face) {
                        std::fprintf(stderr, "Tessary: the gate shows %s\n",
                                     std::string(name(face)).c_str());
                      }};
  GateView window(std::move(context),
                  std::make_unique<SystemSignInBrowser>(AppAccount::mainQueue()), workspace);
  gate = &window;
  window.setObjectName("main");
  window.setWindowTitle("Tessary");
  window.setMinimumSize(1200, 760);
  window.resize(1440, 900);
  FirstPaint firstPaint(started);
  QApplication::instance()->installEventFilter(&firstPaint);
  window.show();
  // A first start given an address hands it on like a forwarded one.
  if (address) window.receiveCallback(*address);
  const int code = QApplication::exec();
  gate = nullptr;
  return code;
}
