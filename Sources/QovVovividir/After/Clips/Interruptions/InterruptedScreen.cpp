/*
 * Lays the page out once in the constructor and afterwards puts new values into the widgets it
 * kept. uploadCard() builds the amber card and leaves the still, the story line and the bar in
 * members, which refresh() fills from InterruptedStory and the pending upload. The observation
 * answers a change of the pending upload, or of the board's services or lengths, with another
 * refresh(). The list of other recordings is the one part built anew, and just when its recordings
 * differ.
 */
#include "QovVovividir/After/Clips/Interruptions/InterruptedScreen.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <optional>
#include <utility>

#include "QovVovividir/After/Clips/Flow/ChippedStill.h"
#include "QovVovividir/After/Clips/Flow/FillCapsule.h"
#include "QovVovividir/After/Clips/Flow/FlowPage.h"
#include "QovVovividir/After/Clips/Interruptions/DimRecordings.h"
#include "QovVovividir/After/Clips/Interruptions/InterruptedStory.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/AfterCard.h"
#include "QovVovividir/After/Parts/AfterIcon.h"
#include "QovVovividir/After/Parts/NoteLine.h"
#include "QovVovividir/After/Parts/PageHead.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "Studio/After/SermonSender.h"

namespace QovVovividir {

namespace {

using Kind = QovButtonStyle::Kind;

constexpr int barMost = 520;
constexpr int buttonsWidth = 112;
constexpr int dimmedWidth = 260;

// The alpha is set on a copy, so the theme's own amber keeps its full strength where the icon and
// the bar use it.
QColor amberWash() {
  QColor wash = Theme::amber();
  wash.setAlphaF(0.06F);
  return wash;
}

}  // namespace

InterruptedScreen::InterruptedScreen(Platform::MainQueue& main,
                                     std::shared_ptr<Studio::ClipsFlow> clips,
                                     std::function<void()> discard, QWidget* parent)
    : QWidget(parent), main_(main), clips_(std::move(clips)), discard_(std::move(discard)) {
  auto* content = new QWidget;
  column_ = new QVBoxLayout(content);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(16);
  column_->addWidget(new PageHead(QStringLiteral("Make clips"), std::nullopt));
  column_->addWidget(uploadCard());
  column_->addWidget(new NoteLine("questionmark.circle",
                                  QStringLiteral("Finish or discard this one to send another."),
                                  Theme::secondaryText()));
  // Must stay the last item of the column, because refresh() inserts the dimmed recordings at
  // count() - 1. With the head, the card, the note and this stretch the count is 4, so the list
  // goes in at index 3, right under the note.
  column_->addStretch(1);

  auto* page =
      new FlowPage({QStringLiteral("interrupted"), std::nullopt, false, false, false}, content);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);

  const auto& sender = clips_->sender();
  const auto& board = clips_->board();
  // The first function reads values for the sake of being told when they change and throws them
  // away; the second does the work. Another observable that refresh() comes to depend on has to be
  // read here too, or its changes go unseen.
  observations_.follow(
      main_,
      [sender, board] {
        (void)sender->pending.get();
        (void)board->services.get();
        (void)board->lengths.get();
      },
      [this] { refresh(); });
}

// Sets still_, story_ and bar_, which refresh() uses without a null check, so it has to run before
// the first refresh(). The words take the spare width between the still and the fixed column of
// buttons.
QWidget* InterruptedScreen::uploadCard() {
  auto* made = new QWidget;
  auto* row = new QHBoxLayout(made);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(20);
  still_ = new ChippedStill(QSize(192, 108), 6, std::nullopt, 1);
  row->addWidget(still_, 0, Qt::AlignVCenter);

  auto* words = new QVBoxLayout;
  words->setContentsMargins(0, 0, 0, 0);
  words->setSpacing(6);
  auto* heading = new QHBoxLayout;
  heading->setContentsMargins(0, 0, 0, 0);
  heading->setSpacing(8);
  heading->addWidget(AfterIcon::tinted("exclamationmark.triangle", 20, Theme::amber()), 0,
                     Qt::AlignVCenter);
  heading->addWidget(new WrappedText(QStringLiteral("Your sermon didn’t finish sending"),
                                     Theme::panelTitle(), Theme::text()),
                     1);
  words->addLayout(heading);
  story_ = new WrappedText(QString(), QFont(), Theme::secondaryText());
  story_->setObjectName(QStringLiteral("clips.story"));
  words->addWidget(story_);
  words->addSpacing(4);
  bar_ = new FillCapsule(Theme::amber());
  bar_->setObjectName(QStringLiteral("clips.bar"));
  bar_->setFixedHeight(8);
  bar_->setMaximumWidth(barMost);
  words->addWidget(bar_);
  row->addLayout(words, 1);

  auto* buttons = new QWidget;
  buttons->setFixedWidth(buttonsWidth);
  auto* buttonColumn = new QVBoxLayout(buttons);
  buttonColumn->setContentsMargins(0, 0, 0, 0);
  buttonColumn->setSpacing(8);
  // The press holds the flow itself and not this page, so the flow outlives the call even if
  // carrying on puts another page in this one's place.
  buttonColumn->addWidget(new AfterButton(
      QStringLiteral("Carry on"), "arrow.triangle.2.circlepath", Kind::primary, 44, std::nullopt,
      true, std::nullopt, QStringLiteral("clips.carryon"), [clips = clips_] { clips->carryOn(); }));
  buttonColumn->addWidget(new AfterButton(QStringLiteral("Discard it"), std::nullopt,
                                          Kind::secondary, 32, std::nullopt, true, Theme::red(),
                                          QStringLiteral("clips.discard"), discard_));
  row->addWidget(buttons, 0, Qt::AlignVCenter);

  auto* card = new AfterCard(20, 12, amberWash(), Theme::amber(), 12, false,
                             Qt::AlignTop | Qt::AlignLeft, {made});
  card->setObjectName(QStringLiteral("clips.uploadcard"));
  return card;
}

void InterruptedScreen::refresh() {
  const auto& sender = *clips_->sender();
  const auto& pending = sender.pending.get();
  still_->setFrame(InterruptedStory::recordingFile(*clips_),
                   InterruptedStory::stillSeconds(*clips_));
  still_->setChip(QStringLiteral("clips.sent"),
                  QString::number(InterruptedStory::percent(*clips_)) + QStringLiteral("% sent"),
                  "icloud.and.arrow.up", Theme::text(), Theme::hover());
  // The time is taken at each refresh, so the until clause is as of the last change and does not
  // move on by itself.
  story_->setText(InterruptedStory::story(*clips_, sender.now()));
  bar_->setShare(pending ? pending->fraction() : 0);

  auto others = InterruptedStory::others(*clips_);
  // Progress of the upload alone leaves the list's widgets as they are. The null check is for the
  // first run: others_ starts empty, so an empty first answer would compare equal and the list
  // would never be made.
  if (dimmed_ != nullptr && others == others_) return;
  others_ = std::move(others);
  // Deleting the widget also takes its item out of the column, so count() below no longer includes
  // the old list. On the first run this deletes null, which does nothing.
  delete dimmed_;
  dimmed_ = new DimRecordings(*clips_, QStringLiteral("Make clips from another recording"), others_,
                              dimmedWidth);
  // Below the note, above the stretch that keeps the page at the top.
  column_->insertWidget(column_->count() - 1, dimmed_);
}

}  // namespace QovVovividir
