/*
 * Runs the application's shell in a Qt event loop and hands it to the given script once the loop
 * has started. A script that returns false ends the process with code 2; after true the loop runs
 * on until something else quits it, such as a termination signal.
 */
#include "ClipQuitProgram.h"

#include <QApplication>
#include <QTimer>

#include "QovVovividir/Account/RigHost.h"
#include "QovVovividir/Components/DarkScheme.h"
#include "QovVovividir/Components/Fonts.h"
#include "QovVovividir/Components/Resources.h"
#include "QovVovividir/Components/TerminationSignals.h"
#include "QovVovividir/TessaryApp/AppParts.h"

namespace ClipQuit {

int runApplication(int argc, char** argv, const std::function<bool(QovVovividir::Shell&)>& script) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Tessary");
  QApplication::setDesktopFileName("tessary");
  QovVovividir::useDarkScheme(application);
  QovVovividir::Fonts::registerFrom(QovVovividir::Resources::folder() / "Fonts");
  QovVovividir::RigHost host(QovVovividir::TessaryApp::hostSetting());
  QovVovividir::Shell shell(QovVovividir::TessaryApp::shellParts(host));
  // Holds the shell by reference, so it is declared after it and destroyed before it.
  const QovVovividir::TerminationSignals signals([&shell] {
    shell.delegate().terminateNow();
    QCoreApplication::quit();
  });
  shell.show();
  // Queued so that it runs inside exec(): an exit(2) called before the loop starts would have no
  // effect.
  QTimer::singleShot(0, &application, [&shell, &script] {
    if (!script(shell)) QCoreApplication::exit(2);
  });
  return QApplication::exec();
}

}  // namespace ClipQuit
