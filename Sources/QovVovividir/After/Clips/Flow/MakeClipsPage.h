#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Observe/Observable.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Kit/Sheets/ConfirmSheet.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "Studio/After/ClipsFlow.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

class DesktopActions;

// The After screen's clip-making page: exactly the page the clip flow names, made afresh
// whenever that changes (also between sending and stopped, which look alike), so no page keeps
// the state of another moment. It owns what the pages ask of it: the video chooser, and the
// two questions, whether to throw the unfinished upload away and whether to change church while
// one is kept; the window's offer to sign in again is the trouble page's. Main queue only.
class MakeClipsPage final : public QWidget {
 public:
  MakeClipsPage(Platform::MainQueue& main, Studio::Rig& rig,
                std::shared_ptr<Studio::ClipsFlow> clips, std::shared_ptr<DesktopActions> desktop,
                const Platform::Observable<SignInAction>& signInAgain, QWidget* parent = nullptr);
  ~MakeClipsPage() override;

  // The page's name for a screen of the flow: "welcome", "alreadysent", …
  static QString pageID(Studio::ClipsScreen::Case screen);

  const Studio::ClipsScreen& shownScreen() const { return shown_; }
  QWidget* screenPage() const { return page_; }

  // Opens the video chooser unless it is open; a chosen file starts the flow over with it.
  void chooseVideo();
  bool isPicking() const { return picking_; }
  // Asks whether to throw the unfinished upload away, the confirm button titled as given.
  void askToDiscard(const QString& confirmTitle);
  const std::optional<QString>& discarding() const { return discarding_; }

  // The questions while they are shown; null otherwise.
  ConfirmSheet* discardSheet() const { return discardSheet_; }
  ConfirmSheet* churchSheet() const { return churchSheet_; }

 private:
  void showScreen(const Studio::ClipsScreen& screen);
  QWidget* pageFor(const Studio::ClipsScreen& screen);
  void askAboutChurch(bool asking);
  void closeDiscardSheet();

  Platform::MainQueue& main_;
  Studio::Rig& rig_;
  const std::shared_ptr<Studio::ClipsFlow> clips_;
  const std::shared_ptr<DesktopActions> desktop_;
  const Platform::Observable<SignInAction>& signInAgain_;
  Studio::ClipsScreen shown_;
  QWidget* page_ = nullptr;
  bool picking_ = false;
  std::optional<QString> discarding_;
  QPointer<ConfirmSheet> discardSheet_;
  QPointer<ConfirmSheet> churchSheet_;
  Observations observations_;
};

}  // namespace QovVovividir
