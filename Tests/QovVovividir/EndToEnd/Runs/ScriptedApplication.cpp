/*
 * Builds the Qt application and its shell, shows the window and runs the given script from the
 * event loop, whose exit code it returns. The callback listener starts before the shell exists, so
 * the two are joined by a gate pointer that is null until the shell is built and again once the
 * loop ends; an address arriving while it is null is dropped.
 */
#include "ScriptedApplication.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>

#include "Pellora/BrowserSignIn.h"
#include "Platform/WebAuth/CallbackListener.h"
#include "QovVovividir/Account/AppAccount.h"
#include "QovVovividir/Account/RigHost.h"
#include "QovVovividir/Kit/Look/DarkScheme.h"
#include "QovVovividir/Kit/Look/Fonts.h"
#include "QovVovividir/Kit/Look/Resources.h"
#include "QovVovividir/Plumbing/TerminationSignals.h"
#include "QovVovividir/TessaryApp/AppParts.h"

namespace EndToEnd {

namespace {

// Listens where the program does for the addresses the desktop hands to later starts and gives
// them to the gate; none when another run listens there already.
std::unique_ptr<Platform::CallbackListener> listenForCallbacks(QovVovividir::GateView*& gate) {
  const auto socket = Platform::CallbackListener::socketPath("callback");
  if (!socket) return nullptr;
  auto listening = Platform::CallbackListener::listen(
      *socket, std::string(Pellora::BrowserSignIn::callbackScheme),
      QovVovividir::AppAccount::mainQueue(), [&gate](std::string callback) {
        if (gate != nullptr) gate->receiveCallback(callback);
      });
  // The run goes on without callbacks when listening fails; only the reason is printed.
  if (!listening) {
    std::fprintf(stderr, "callbacks: %s\n", listening.error().sentence.c_str());
    return nullptr;
  }
  return std::move(*listening);
}

}  // namespace

int runApplication(int argc, char** argv, const std::function<bool(QovVovividir::Shell&)>& script) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Tessary");
  QApplication::setDesktopFileName("tessary");
  QovVovividir::useDarkScheme(application);
  QovVovividir::GateView* gate = nullptr;
  const std::unique_ptr<Platform::CallbackListener> callbacks = listenForCallbacks(gate);
  QovVovividir::Fonts::registerFrom(QovVovividir::Resources::folder() / "Fonts");
  // Declared before the shell made from it, so it is destroyed after the shell.
  QovVovividir::RigHost host(QovVovividir::TessaryApp::hostSetting());
  QovVovividir::Shell shell(QovVovividir::TessaryApp::shellParts(host));
  gate = &shell.gate();
  const QovVovividir::TerminationSignals signals([&shell] {
    shell.delegate().terminateNow();
    QCoreApplication::quit();
  });
  shell.show();
  // A zero timer fires only once exec() runs the loop; an exit(2) called before that would have no
  // effect.
  QTimer::singleShot(0, &application, [&shell, &script] {
    if (!script(shell)) QCoreApplication::exit(2);
  });
  const int code = QApplication::exec();
  // The listener outlives the shell, being declared earlier, so it must not keep a pointer to a
  // destroyed gate.
  gate = nullptr;
  return code;
}

}  // namespace EndToEnd
