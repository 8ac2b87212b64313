#pragma once

#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Observe/Observable.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"

namespace QovVovividir {

class QovButton;

// The "Sign in again" button ("signin.again"), shown while the window holds a way to renew the
// sign-in with the maker; without one it is hidden and takes no room. Pressing it starts the
// sign-in the action names at that moment. The action outlives the widget. Main queue only.
class SignInAgain final : public QWidget {
 public:
  SignInAgain(Platform::MainQueue& main, const Platform::Observable<SignInAction>& action,
              QWidget* parent = nullptr);

 private:
  const Platform::Observable<SignInAction>& action_;
  QovButton* button_;
  bool offered_ = false;
  Observations observations_;
};

}  // namespace QovVovividir
