#pragma once

#include <functional>

#include <QMetaObject>

#include "QovVovividir/Account/Alerts.h"
#include "SetupStore/Defaults.h"
#include "Studio/After/SermonSender.h"
#include "Studio/Session/Rig.h"

class QGuiApplication;
class QSessionManager;

namespace QovVovividir {

// Decides whether the application may quit now. While a volunteer holds the locked studio on
// air it refuses; a live service, a recording or a sermon upload is always asked about; the
// plain question can be silenced with "Don't ask again". Whatever lets the application go
// shuts the open studio down first, so recordings and streams are closed cleanly.
//
// Main queue only. The alerts are modal: the answer is known when a call returns.
class AppDelegate {
 public:
  struct Setting {
    // The open studio, null when none is.
    std::function<Studio::Rig*()> current;
    // Called only when the answer depends on it, so the sender is not made before it is needed.
    std::function<Studio::SermonSender&()> sender;
    SetupStore::Defaults& defaults;
    Alerts& alerts;
  };

  // Bool: quit without the plain question.
  static constexpr std::string_view dontAskKey = "quit.dontAsk";

  explicit AppDelegate(Setting setting);
  ~AppDelegate();
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  // Refuses, asks or lets go; true once the studio is shut down and the application may end.
  // After a true answer every later call is true at once.
  bool shouldTerminate();
  // The application ends without a question (a termination signal): the studio is shut down.
  void terminateNow();
  // The desktop session is ending: with leave to interact, the quit decision; without, the
  // studio is shut down at once, as the session will end the program anyway. False: the
  // logout is to be cancelled.
  bool answerLogout(bool interactive);
  // Answers the application's session-manager requests through `answerLogout` while this
  // object lives.
  void answerLogouts(QGuiApplication& application);

 private:
  void commitData(QSessionManager& manager);
  bool dontAsk() const;

  Setting setting_;
  bool terminated_ = false;
  QMetaObject::Connection logouts_;
};

}  // namespace QovVovividir
