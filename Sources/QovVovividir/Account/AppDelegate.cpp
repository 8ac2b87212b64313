#include "QovVovividir/Account/AppDelegate.h"

#include <optional>
#include <string>
#include <variant>

#include <QGuiApplication>
#include <QObject>
#include <QSessionManager>

namespace QovVovividir {

AppDelegate::AppDelegate(Setting setting) : setting_(std::move(setting)) {}

AppDelegate::~AppDelegate() { QObject::disconnect(logouts_); }

bool AppDelegate::shouldTerminate() {
  if (terminated_) return true;
  Studio::Rig* rig = setting_.current ? setting_.current() : nullptr;
  if (rig != nullptr && rig->session().quitRefused(rig->lock().isLocked())) {
    setting_.alerts.ask({"The service is on air.",
                         "Leave the Volunteer view with the PIN before quitting.",
                         {"OK"},
                         std::nullopt});
    return false;
  }
  const bool sending = setting_.sender().isBusy();
  const bool silenced = dontAsk();
  const std::optional<std::string> question =
      rig != nullptr ? rig->session().quitQuestion(silenced, sending)
                     : Studio::ServiceSession::idleQuitQuestion(silenced, sending);
  if (question) {
    // The box would only silence the plain question, so it is offered only with that one.
    const bool offerBox = !(rig != nullptr && rig->session().isLive()) && !sending;
    const AlertAnswer answer = setting_.alerts.ask(
        {*question,
         "",
         {"Quit", "Cancel"},
         offerBox ? std::optional<std::string>("Don't ask again") : std::nullopt});
    // A termination signal that came while the alert was open has shut the studio down.
    if (terminated_) return true;
    if (answer.button != "Quit") return false;
    if (offerBox && answer.ticked) {
      // A choice the file cannot keep only means being asked again next time.
      (void)setting_.defaults.set(dontAskKey, true);
    }
  }
  terminateNow();
  return true;
}

void AppDelegate::terminateNow() {
  if (terminated_) return;
  terminated_ = true;
  if (Studio::Rig* rig = setting_.current ? setting_.current() : nullptr) rig->shutdown();
}

bool AppDelegate::answerLogout(bool interactive) {
  if (interactive) return shouldTerminate();
  terminateNow();
  return true;
}

void AppDelegate::answerLogouts(QGuiApplication& application) {
  QObject::disconnect(logouts_);
  // Direct: the session manager wants its answer before the signal returns.
  logouts_ = QObject::connect(
      &application, &QGuiApplication::commitDataRequest, &application,
      [this](QSessionManager& manager) { commitData(manager); }, Qt::DirectConnection);
}

void AppDelegate::commitData(QSessionManager& manager) {
  const bool interactive = manager.allowsInteraction();
  const bool goOn = answerLogout(interactive);
  if (!goOn) {
    manager.cancel();
  } else if (interactive) {
    manager.release();
  }
}

bool AppDelegate::dontAsk() const {
  const auto stored = setting_.defaults.value(dontAskKey);
  const bool* flag = stored ? std::get_if<bool>(&*stored) : nullptr;
  return flag != nullptr && *flag;
}

}  // namespace QovVovividir
