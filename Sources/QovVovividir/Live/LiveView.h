#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/After/WorkspaceModels.h"
#include "QovVovividir/Components/Observations.h"
#include "QovVovividir/Live/LiveModel.h"
#include "Studio/Session/Rig.h"

class QLabel;

namespace QovVovividir {

// The live window of an open studio. For now it shows the church's name, the studio's
// one-line message and the title of the screen the window is on; the screens themselves come
// later. It keeps what its screens will act through: the forget-PIN request of the signed-in
// user, the per-church models and the sign-in, offered only while the account needs one.
class LiveView : public QWidget {
 public:
  // Nil when the request was taken, else the sentence to show.
  using ForgetPIN = std::function<std::optional<std::string>()>;
  using SignIn = std::function<void()>;

  // `shared` is the main window's screen state, none: one of the view's own; the studio, the
  // state and the models outlive the view.
  LiveView(Platform::MainQueue& main, Studio::Rig& rig, std::string church, ForgetPIN forgetPIN,
           LiveModel* shared, WorkspaceModels* workspace, SignIn signIn = {},
           QWidget* parent = nullptr);

  const ForgetPIN& forgetPIN() const { return forgetPIN_; }
  const SignIn& signIn() const { return signIn_; }
  void setSignIn(SignIn signIn) { signIn_ = std::move(signIn); }
  WorkspaceModels* workspace() const { return workspace_; }
  LiveModel& screens() const { return *screens_; }

 private:
  Studio::Rig& rig_;
  ForgetPIN forgetPIN_;
  std::unique_ptr<LiveModel> own_;
  LiveModel* screens_;
  WorkspaceModels* workspace_;
  SignIn signIn_;
  QLabel* said_;
  QLabel* screen_;
  Observations observations_;
};

}  // namespace QovVovividir
