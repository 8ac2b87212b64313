/*
 * Shows one trouble on a card and keeps its buttons in step with what can be done about it. The
 * constructor takes the words from troubleWords() once, since the trouble never changes during the
 * page's life, and hands the card an empty row for the fix. refresh() empties that row and fills
 * it from troubleFix(), turning each button's Does into a call on the flow, the desktop or one of
 * the callbacks given. It follows the sign-in offer, the pending upload and the chosen church.
 */
#include "QovVovividir/After/Clips/Interruptions/TroubleScreen.h"

#include <QHBoxLayout>
#include <QLayoutItem>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/After/Clips/Flow/ClipsFlowViews.h"
#include "QovVovividir/After/Clips/Flow/FlowPage.h"
#include "QovVovividir/After/Clips/Interruptions/TroubleCard.h"
#include "QovVovividir/After/Clips/Interruptions/TroubleWords.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/ChurchMenuButton.h"
#include "QovVovividir/Kit/Fields/DesktopActions.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "Studio/After/SermonSender.h"

namespace QovVovividir {

namespace {

using Does = TroubleButton::Does;

}  // namespace

// signInAgain is kept as a reference, so it has to outlive this page; the flow and the desktop are
// shared and kept alive by it.
TroubleScreen::TroubleScreen(Platform::MainQueue& main, std::shared_ptr<Studio::ClipsFlow> clips,
                             Studio::ClipsTrouble trouble,
                             const Platform::Observable<SignInAction>& signInAgain,
                             std::shared_ptr<DesktopActions> desktop,
                             std::function<void()> otherFile, std::function<void()> discard,
                             QWidget* parent)
    : QWidget(parent),
      main_(main),
      clips_(std::move(clips)),
      trouble_(std::move(trouble)),
      signInAgain_(signInAgain),
      desktop_(std::move(desktop)),
      otherFile_(std::move(otherFile)),
      discard_(std::move(discard)),
      fix_(new QWidget) {
  // fix_ has no parent yet; it gets one when the card takes it as its action below.
  buttons_ = new QHBoxLayout(fix_);
  buttons_->setContentsMargins(0, 0, 0, 0);
  buttons_->setSpacing(8);
  const TroubleWords words = troubleWords(trouble_);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  // Beside a stretch rather than aligned, so that the card's height follows the width it is
  // given.
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  // With 100 parts against 1 the card takes nearly all the width until it reaches its maximum, and
  // the stretch gets what is left over.
  row->addWidget(new TroubleCard(words.icon, words.colour, words.title, words.text, fix_), 100);
  row->addStretch(1);
  column->addLayout(row);
  column->addStretch(1);
  auto* page = new FlowPage(
      {QStringLiteral("trouble"), ClipsFlowViews::stepNumber(*clips_), true, false, false},
      content);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);

  const auto& sender = clips_->sender();
  observations_.follow(
      main_,
      [this, sender] {
        (void)signInAgain_.get();
        (void)sender->pending.get();
        (void)sender->churchID.get();
      },
      [this] { refresh(); });
}

void TroubleScreen::refresh() {
  // A layout item does not own its widget, so both are deleted, the widget first while the item
  // can still name it. For the closing stretch widget() is null, and deleting that does nothing.
  while (QLayoutItem* item = buttons_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // A copy, so the press calls the very offer that made its button appear, even if the window has
  // withdrawn it since.
  const SignInAction signIn = signInAgain_.get();
  const auto fix =
      troubleFix(trouble_, static_cast<bool>(signIn), clips_->sender()->churches().size(),
                 clips_->sender()->pending.get().has_value());
  // The row is empty for an expired sign-in when the window offers no new one.
  fix_->setVisible(!fix.empty());
  // Each press keeps what it needs: the flow may put another page in this one's place at once.
  for (const TroubleButton& button : fix) {
    // Changing church needs a menu of choices and not a single action, so it gets its own widget
    // and skips the switch.
    if (button.does == Does::changeChurch) {
      auto* menu = new ChurchMenuButton(button.kind, 32);
      menu->fill(clips_);
      buttons_->addWidget(menu);
      continue;
    }
    std::function<void()> act;
    switch (button.does) {
      case Does::signInAgain:
        // The sign-in comes first, as closing the trouble may already take this page away.
        act = [signIn, clips = clips_] {
          signIn();
          clips->dismissTrouble();
        };
        break;
      case Does::openConfirmPage:
        act = [desktop = desktop_, clips = clips_] {
          desktop->openAddress(QUrl(QString::fromStdString(clips->confirmURL().absoluteString)));
        };
        break;
      case Does::checkAgain:
        act = [clips = clips_] { clips->refresh(); };
        break;
      case Does::carryOn:
        act = [clips = clips_] { clips->carryOn(); };
        break;
      case Does::discard:
        act = discard_;
        break;
      // Both just close the trouble; the flow's state then decides which page follows.
      case Does::tryAgain:
      case Does::chooseRecording:
        act = [clips = clips_] { clips->dismissTrouble(); };
        break;
      case Does::chooseFile:
        act = [clips = clips_, otherFile = otherFile_] {
          clips->dismissTrouble();
          otherFile();
        };
        break;
      // Handled before the switch, and listed so that the switch names each value of Does.
      case Does::changeChurch:
        break;
    }
    buttons_->addWidget(new AfterButton(
        button.title, button.icon, button.kind, 32, std::nullopt, false,
        button.red ? std::optional(Theme::red()) : std::nullopt, button.id, std::move(act)));
  }
  // Keeps the buttons together at the leading edge; the next refresh() takes it out with them.
  buttons_->addStretch(1);
}

}  // namespace QovVovividir
