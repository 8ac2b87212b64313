/*
 * Shows one screen of the clip flow at a time and swaps it when the flow's screen changes. The
 * constructor starts two observations: one leads to showScreen, which has pageFor build the new
 * page, the other to askAboutChurch, which opens or closes the question about another church. The
 * pages are given the flow and call back here for what must outlast or cover them: the video
 * chooser and the sheet that asks before discarding. Both sheets are children of this widget, and
 * their pointers are cleared on closing so that a later question opens a new one.
 */
#include "QovVovividir/After/Clips/Flow/MakeClipsPage.h"

#include <QVBoxLayout>

#include <filesystem>
#include <utility>

#include "QovVovividir/After/Clips/Choose/ChooseScreen.h"
#include "QovVovividir/After/Clips/Interruptions/AlreadySentScreen.h"
#include "QovVovividir/After/Clips/Interruptions/DriveName.h"
#include "QovVovividir/After/Clips/Interruptions/InterruptedScreen.h"
#include "QovVovividir/After/Clips/Interruptions/TroubleScreen.h"
#include "QovVovividir/After/Clips/Send/CheckScreen.h"
#include "QovVovividir/After/Clips/Send/DoneScreen.h"
#include "QovVovividir/After/Clips/Send/SendingScreen.h"
#include "QovVovividir/After/Clips/Trim/TrimScreen.h"
#include "QovVovividir/After/Clips/Welcome/WelcomeScreen.h"
#include "QovVovividir/After/Recordings/VideoImporter.h"

namespace QovVovividir {

namespace {

using Case = Studio::ClipsScreen::Case;

}  // namespace

MakeClipsPage::MakeClipsPage(Platform::MainQueue& main, Studio::Rig& rig,
                             std::shared_ptr<Studio::ClipsFlow> clips,
                             std::shared_ptr<DesktopActions> desktop,
                             const Platform::Observable<SignInAction>& signInAgain, QWidget* parent)
    : QWidget(parent),
      main_(main),
      rig_(rig),
      clips_(std::move(clips)),
      desktop_(std::move(desktop)),
      signInAgain_(signInAgain) {
  setObjectName(QStringLiteral("clips"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The first function leaves what it read here and the second acts on it; shared, as both are
  // kept after the constructor returns.
  auto screen = std::make_shared<Studio::ClipsScreen>();
  observations_.follow(
      main_, [this, screen] { *screen = clips_->screen(); },
      [this, screen] { showScreen(*screen); });
  auto asking = std::make_shared<bool>(false);
  observations_.follow(
      main_, [this, asking] { *asking = clips_->confirmingChurch.get().has_value(); },
      [this, asking] { askAboutChurch(*asking); });
}

MakeClipsPage::~MakeClipsPage() {
  // Ended first, so that no change of the flow reaches a page half taken down. The sheets go next,
  // while the members their functions use still exist; the base class deletes its children only
  // after those are gone.
  observations_.endAll();
  delete discardSheet_.data();
  delete churchSheet_.data();
}

QString MakeClipsPage::pageID(Case screen) {
  // Without a default, a compiler that checks switches can point out a case added later; a value
  // outside the cases gives an empty id.
  switch (screen) {
    case Case::welcome:
      return QStringLiteral("welcome");
    case Case::choose:
      return QStringLiteral("choose");
    case Case::alreadySent:
      return QStringLiteral("alreadysent");
    case Case::trim:
      return QStringLiteral("trim");
    case Case::check:
      return QStringLiteral("check");
    case Case::sending:
      return QStringLiteral("sending");
    case Case::stopped:
      return QStringLiteral("stopped");
    case Case::interrupted:
      return QStringLiteral("interrupted");
    case Case::done:
      return QStringLiteral("done");
    case Case::trouble:
      return QStringLiteral("trouble");
  }
  return {};
}

void MakeClipsPage::showScreen(const Studio::ClipsScreen& screen) {
  // A sent sermon is not to be thrown away by a question asked while it was still sending.
  if (screen.which == Case::done) closeDiscardSheet();
  // An equal screen keeps its page, and with it whatever the operator has done there; without a
  // page even an equal value must build one.
  if (page_ != nullptr && screen == shown_) return;
  shown_ = screen;
  if (page_ != nullptr) {
    layout()->removeWidget(page_);
    // Gone at once; deleted once whatever it runs (the press that moved the flow) has returned.
    page_->hide();
    page_->deleteLater();
  }
  page_ = pageFor(screen);
  // The page was made without a parent; the layout gives it this one, so it is owned from here on.
  layout()->addWidget(page_);
}

QWidget* MakeClipsPage::pageFor(const Studio::ClipsScreen& screen) {
  switch (screen.which) {
    case Case::welcome:
      return new WelcomeScreen(main_, clips_, [this] { chooseVideo(); });
    case Case::choose:
      return new ChooseScreen(main_, clips_, [this] { chooseVideo(); });
    case Case::alreadySent:
      return new AlreadySentScreen(
          main_, clips_, *screen.sermon, desktop_,
          [](const std::filesystem::path& file) { return DriveName::of(file); });
    case Case::trim:
      return new TrimScreen(main_, rig_, clips_);
    case Case::check:
      return new CheckScreen(main_, rig_, clips_);
    case Case::sending:
    case Case::stopped:
      return new SendingScreen(main_, clips_, screen.which == Case::stopped,
                               [this] { askToDiscard(QStringLiteral("Stop sending")); });
    case Case::interrupted:
      return new InterruptedScreen(main_, clips_,
                                   [this] { askToDiscard(QStringLiteral("Discard it")); });
    case Case::done:
      return new DoneScreen(main_, clips_, screen.sermonID, desktop_);
    case Case::trouble:
      // Trouble that comes without its details is shown as a default ClipsTrouble.
      return new TroubleScreen(
          main_, clips_, screen.trouble.value_or(Studio::ClipsTrouble()), signInAgain_, desktop_,
          [this] { chooseVideo(); }, [this] { askToDiscard(QStringLiteral("Discard it")); });
  }
  return nullptr;
}

void MakeClipsPage::chooseVideo() {
  // One chooser at a time: a second press does nothing until the closing function clears the flag.
  if (picking_) return;
  picking_ = true;
  // The chooser is this page's child: it tells of its closing only while the page is there.
  VideoImporter::choose(*this, clips_, {}, [this] { picking_ = false; });
}

void MakeClipsPage::askToDiscard(const QString& confirmTitle) {
  // A sheet already open stays as it is, with the title it was opened with, even if another page
  // asks with other words.
  if (discardSheet_ != nullptr) return;
  discarding_ = confirmTitle;
  const ConfirmSheet::Words words{
      QStringLiteral("Stop sending this sermon?"),
      QStringLiteral("What was sent is thrown away. The recording stays on this computer."),
      QStringLiteral("Keep it"),
      confirmTitle,
      QovButtonStyle::Kind::secondary,
      QStringLiteral("discard")};
  discardSheet_ = new ConfirmSheet(
      words, true,
      [this] {
        // Runs on the sheet's closing, so the sheet is deleted later rather than under its own
        // call; clearing the pointer lets the next question open a fresh one.
        discarding_.reset();
        if (discardSheet_ != nullptr) discardSheet_->deleteLater();
        discardSheet_ = nullptr;
      },
      [this] { clips_->discard(); }, this);
  discardSheet_->open();
}

void MakeClipsPage::closeDiscardSheet() {
  if (discardSheet_ != nullptr) discardSheet_->dismiss();
  // Cleared here as well, so no title is left behind even if no sheet is open.
  discarding_.reset();
}

void MakeClipsPage::askAboutChurch(bool asking) {
  // Follows the flow both ways: a question raised opens the sheet, one settled elsewhere closes
  // it, and a repeated value changes nothing.
  if (asking && churchSheet_ == nullptr) {
    const ConfirmSheet::Words words{
        QStringLiteral("Discard the unfinished sermon?"),
        QStringLiteral("It was being sent to another church. Changing church throws away what "
                       "was sent. The recording stays on this computer."),
        QStringLiteral("Keep it"),
        QStringLiteral("Discard and change"),
        QovButtonStyle::Kind::secondary,
        QStringLiteral("changechurch")};
    churchSheet_ = new ConfirmSheet(
        words, true,
        [this] {
          // Closed after "Discard and change", the question is answered already.
          if (clips_->confirmingChurch.get()) clips_->keepChurch();
          if (churchSheet_ != nullptr) churchSheet_->deleteLater();
          churchSheet_ = nullptr;
        },
        [this] { clips_->discardAndChange(); }, this);
    churchSheet_->open();
  } else if (!asking && churchSheet_ != nullptr) {
    churchSheet_->dismiss();
  }
}

}  // namespace QovVovividir
