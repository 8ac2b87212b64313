/*
 * Shows its button only while there is a sign-in action to run, and runs the action held at the
 * moment of the press.
 */
#include "QovVovividir/Library/Page/SignInAgain.h"

#include <QHBoxLayout>

#include "QovVovividir/Kit/Controls/QovButton.h"

namespace QovVovividir {

SignInAgain::SignInAgain(Platform::MainQueue& main,
                         const Platform::Observable<SignInAction>& action, QWidget* parent)
    : QWidget(parent),
      action_(action),
      button_(new QovButton("Sign in again",
                            QovButtonStyle{QovButtonStyle::Kind::secondary, 28, false}, this)) {
  button_->setObjectName("signin.again");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(button_, 0, Qt::AlignLeft);
  // Fixed in height, so spare room in a column does not stretch it.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // A copy: the sign-in it starts may replace the window's action while it runs.
  QObject::connect(button_, &QAbstractButton::clicked, this, [this] {
    const SignInAction signIn = action_.get();
    signIn();
  });
  // The action is reduced to whether there is one; without it the whole widget hides, not just the
  // button, so a layout gives it no room.
  observations_.follow(
      main, [this] { offered_ = static_cast<bool>(action_.get()); },
      [this] { setVisible(offered_); });
}

}  // namespace QovVovividir
