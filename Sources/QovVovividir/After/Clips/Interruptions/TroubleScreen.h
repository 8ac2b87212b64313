#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Observe/Observable.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "Studio/After/ClipsFlow.h"
#include "Studio/After/ClipsValues.h"

class QHBoxLayout;

namespace QovVovividir {

class DesktopActions;

// The page of a trouble of the clip flow: what it means in two sentences and its one fix on a
// card. The fix acts only through the flow (or the window's sign-in, the browser, the page's
// file chooser and its discard question); the flow's new state chooses the page that follows.
// The fix follows the window's offer to sign in again, the upload waiting and the churches as
// they change. Main queue only.
class TroubleScreen final : public QWidget {
 public:
  TroubleScreen(Platform::MainQueue& main, std::shared_ptr<Studio::ClipsFlow> clips,
                Studio::ClipsTrouble trouble, const Platform::Observable<SignInAction>& signInAgain,
                std::shared_ptr<DesktopActions> desktop, std::function<void()> otherFile,
                std::function<void()> discard, QWidget* parent = nullptr);

 private:
  void refresh();

  Platform::MainQueue& main_;
  const std::shared_ptr<Studio::ClipsFlow> clips_;
  const Studio::ClipsTrouble trouble_;
  const Platform::Observable<SignInAction>& signInAgain_;
  const std::shared_ptr<DesktopActions> desktop_;
  const std::function<void()> otherFile_;
  const std::function<void()> discard_;
  QWidget* fix_ = nullptr;
  QHBoxLayout* buttons_ = nullptr;
  Observations observations_;
};

}  // namespace QovVovividir
