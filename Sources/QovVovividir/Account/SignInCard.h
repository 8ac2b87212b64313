#pragma once

#include <QWidget>

#include "QovVovividir/Account/GateContext.h"
#include "QovVovividir/Account/SignInBrowser.h"
#include "QovVovividir/Kit/Marks/Observations.h"

class QVBoxLayout;

namespace QovVovividir {

// The card of a signed-out user: sign in or create an account through the browser (with the
// last problem above), or, while a browser sign-in is pending or its code is exchanged, the
// waiting face with "Open again" and "Cancel". Its faces follow the session at once.
class SignInCard : public QWidget {
 public:
  SignInCard(GateContext& context, SignInBrowser& browser, QWidget* parent = nullptr);

  // The last browser sign-in was started with "Create an account".
  bool signUp() const { return signUp_; }

 private:
  void render();
  void signedOutFace();
  void waitingFace();
  void start(bool signUp);
  void cancel();

  GateContext& context_;
  SignInBrowser& browser_;
  bool signUp_ = false;
  QVBoxLayout* rows_;
  Observations observations_;
};

}  // namespace QovVovividir
