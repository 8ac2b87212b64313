/*
 * Builds the trim step once in the constructor, then follows the flow by two routes. layOut()
 * remakes the side column and the head, whose make-up depends on compact_ and on whether there is
 * a suggestion, while refresh() only writes current values into widgets that stand. The
 * observation calls refresh(), which hands over to layOut() when a suggestion comes or goes, and
 * layOut() ends with refresh() to fill the labels it has just made. The Set buttons write the
 * sender's range and touch no label: the new times come back through the observation.
 */
#include "QovVovividir/After/Clips/Trim/TrimScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "Pellora/TrimRange.h"
#include "QovVovividir/After/Clips/Flow/ClipsFlowViews.h"
#include "QovVovividir/After/Clips/Flow/FlowPage.h"
#include "QovVovividir/After/Clips/Trim/TrimBar.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/AfterCard.h"
#include "QovVovividir/After/Parts/AfterIcon.h"
#include "QovVovividir/After/Parts/AfterWords.h"
#include "QovVovividir/After/Parts/CapsLabel.h"
#include "QovVovividir/After/Parts/NoteLine.h"
#include "QovVovividir/After/Parts/PageHead.h"
#include "QovVovividir/After/Player/SermonPlayer.h"
#include "QovVovividir/Kit/Look/Hairline.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ActivitySpinner.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/PlainLabel.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "Studio/After/SermonSender.h"

namespace QovVovividir {

namespace {

using Kind = QovButtonStyle::Kind;

// The player's width runs between the first two. The widest row is 752 + 24 + 330 = 1106, and the
// block with the trim bar is capped at the same sum.
constexpr int playerLeast = 360;
constexpr int playerMost = 752;
constexpr int sideWidth = 330;
constexpr int rowGap = 24;

QString clock(double seconds) { return QString::fromStdString(Pellora::TrimRange::clock(seconds)); }

AfterButton* smallButton(const QString& title, std::optional<std::string> icon, const QString& id,
                         bool fills, std::function<void()> action) {
  return new AfterButton(title, std::move(icon), Kind::secondary, 32, std::nullopt, fills,
                         std::nullopt, id, std::move(action));
}

}  // namespace

double TrimScreen::usableTime(double seconds) {
  // std::max(seconds, 0.0) alone would let positive infinity through to the range, so finiteness
  // is tested as well.
  return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

double TrimScreen::lastSecondsFrom(const Pellora::TrimRange& range) {
  // A range from 600 to 2400 gives 2390; one from 600 to 605 gives 600, since 595 lies before its
  // start.
  return std::max(range.end() - 10, range.start());
}

TrimScreen::TrimScreen(Platform::MainQueue& main, Studio::Rig& rig,
                       std::shared_ptr<Studio::ClipsFlow> clips,
                       Platform::MediaPlayer::Options sound, QWidget* parent)
    : QWidget(parent),
      main_(main),
      clips_(std::move(clips)),
      player_(std::make_unique<Platform::MediaPlayer>(std::move(sound))) {
  const auto& sender = clips_->sender();
  const Pellora::TrimRange& range = sender->range.get();

  auto* content = new QWidget;
  content_ = new QVBoxLayout(content);
  content_->setContentsMargins(0, 0, 0, 0);
  content_->setSpacing(16);

  // reading_ and marking_ are both built now and take turns: refresh() shows the first while the
  // range's duration is 0 and the second once it is above 0.
  reading_ = new QWidget;
  reading_->setObjectName(QStringLiteral("clips.reading"));
  auto* readingRow = new QHBoxLayout(reading_);
  readingRow->setContentsMargins(0, 0, 0, 0);
  readingRow->setSpacing(8);
  readingRow->addWidget(new ActivitySpinner(main_, Theme::secondaryText()));
  readingRow->addWidget(plainLabel(QStringLiteral("Reading the recording\u2026"), Theme::body(),
                                   Theme::secondaryText()));
  readingRow->addStretch(1);
  content_->addWidget(reading_);

  marking_ = new QWidget;
  auto* marking = new QVBoxLayout(marking_);
  marking->setContentsMargins(0, 0, 0, 0);
  marking->setSpacing(16);
  auto* top = new QHBoxLayout;
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(rowGap);
  playerView_ =
      new SermonPlayer(rig, *player_, sender->recording.get(), range.duration(), range.start());
  playerView_->setMinimumWidth(playerLeast);
  playerView_->setMaximumWidth(playerMost);
  top->addWidget(playerView_, 1, Qt::AlignTop);
  // An empty layout that keeps the side column's place in the row, so layOut() can take the old
  // column out and put a new one in without disturbing the player beside it.
  sideHolder_ = new QVBoxLayout;
  sideHolder_->setContentsMargins(0, 0, 0, 0);
  top->addLayout(sideHolder_);
  top->addStretch(0);
  marking->addLayout(top);

  auto* lower = new QWidget;
  lower->setMaximumWidth(playerMost + rowGap + sideWidth);
  auto* lowerColumn = new QVBoxLayout(lower);
  lowerColumn->setContentsMargins(0, 0, 0, 0);
  lowerColumn->setSpacing(8);
  bar_ = new TrimBar(main_, sender, *player_, compact_);
  lowerColumn->addWidget(bar_);
  auto* playRow = new QHBoxLayout;
  playRow->setContentsMargins(0, 0, 0, 0);
  playRow->setSpacing(8);
  // Both play buttons read the range when pressed, not when built, so they follow handles moved
  // since.
  playRow->addWidget(smallButton(QStringLiteral("Play the start of the sermon"), "play",
                                 QStringLiteral("clips.playstart"), false,
                                 [this] { playFrom(clips_->sender()->range.get().start()); }));
  playRow->addWidget(smallButton(
      QStringLiteral("Play the last 10 seconds"), "play", QStringLiteral("clips.playend"), false,
      [this] { playFrom(lastSecondsFrom(clips_->sender()->range.get())); }));
  // This note is made once and stays in the row; layOut() shows it only when compact, when the
  // side column goes without its own.
  rowNote_ = note();
  rowNote_->setFont(Theme::font(12, Theme::Weight::regular));
  playRow->addSpacing(8);
  playRow->addWidget(rowNote_, 1);
  playRow->addStretch(0);
  lowerColumn->addLayout(playRow);
  marking->addWidget(lower);
  content_->addWidget(marking_);

  auto* footer = new QWidget;
  auto* row = new QHBoxLayout(footer);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  // The footer's actions hold their own share of the flow and use no member of the screen.
  row->addWidget(new AfterButton(QStringLiteral("Back"), "arrow.left", Kind::secondary, 44,
                                 std::nullopt, false, std::nullopt, QStringLiteral("clips.back"),
                                 [clips = clips_] { clips->back(); }));
  row->addStretch(1);
  status_ = plainLabel(QString(), QFont(), Theme::secondaryText());
  row->addWidget(status_);
  next_ = new AfterButton(QStringLiteral("Next: Send"), "arrow.right", Kind::primary, 44, 190,
                          false, std::nullopt, QStringLiteral("clips.next"),
                          [clips = clips_] { clips->next(); });
  row->addWidget(next_);

  page_ = new FlowPage(
      {QStringLiteral("trim"), ClipsFlowViews::stepNumber(*clips_), false, false, false}, content,
      footer);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page_);

  // Must come after everything above: layOut() uses sideHolder_, rowNote_, page_ and bar_, and the
  // refresh() at its end uses status_ and next_. It must also come before the observation starts,
  // since it makes startTime_, endTime_ and length_, which are null until now and which refresh()
  // writes to without a check.
  layOut();
  // The first function reads values and throws them away: the reading is what marks them as
  // followed. A value that refresh() comes to depend on has to be read here too, or its change
  // will not bring the screen up to date.
  observations_.follow(
      main_,
      [this] {
        (void)clips_->suggestion.get();
        (void)clips_->sender()->recording.get();
        (void)clips_->sender()->range.get();
        (void)clips_->trimProblem();
        (void)clips_->canContinue();
      },
      [this] { refresh(); });
}

// Left to QWidget's destructor, the page would be deleted as a child only after the members,
// player_ among them, were gone. Deleting it here ends the player view and the bar while their
// player still lives, and takes the page off the child list, so it is not deleted twice.
TrimScreen::~TrimScreen() { delete page_; }

// Makes a new line at each call, because the play row keeps one for good and the side column gets
// another each time it is built roomy.
NoteLine* TrimScreen::note() const {
  return new NoteLine("questionmark.circle",
                      QStringLiteral("Clips come only from the part you mark, so leave out the "
                                     "worship and the notices."),
                      Theme::secondaryText());
}

// One row of the sermon card. It leaves the time label empty and stores it in startTime_ or
// endTime_ by `start`, for refresh() to fill; the same flag tells setEdge() which end the button
// sets.
QWidget* TrimScreen::edge(const QString& label, const QString& button, const QString& id,
                          bool start) {
  auto* made = new QWidget;
  auto* row = new QHBoxLayout(made);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  auto* words = new QVBoxLayout;
  words->setContentsMargins(0, 0, 0, 0);
  words->setSpacing(0);
  words->addWidget(
      plainLabel(label, Theme::font(12, Theme::Weight::regular), Theme::secondaryText()));
  QLabel* time = plainLabel(QString(), Theme::timer(), Theme::text());
  // The label is named after its button: "clips.setstart" gives "clips.setstart.time".
  time->setObjectName(id + QStringLiteral(".time"));
  (start ? startTime_ : endTime_) = time;
  words->addWidget(time);
  row->addLayout(words);
  row->addStretch(1);
  row->addWidget(smallButton(button, std::nullopt, id, false, [this, start] { setEdge(start); }));
  return made;
}

// Builds the side column for the present compact_ and suggestion, and points startTime_, endTime_
// and length_ at the new labels. These are empty, so a refresh() has to follow.
QWidget* TrimScreen::makeSide() {
  const int padding = compact_ ? 12 : 16;
  const int spacing = compact_ ? 8 : 12;
  auto* side = new QWidget;
  side->setFixedWidth(sideWidth);
  auto* column = new QVBoxLayout(side);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);

  if (const auto& found = clips_->suggestion.get()) {
    auto* words = new QWidget;
    auto* wordsRow = new QHBoxLayout(words);
    wordsRow->setContentsMargins(0, 0, 0, 0);
    wordsRow->setSpacing(10);
    auto* tick = AfterIcon::tinted("checkmark.circle", 20, Theme::green());
    wordsRow->addWidget(tick, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(4);
    lines->addWidget(
        plainLabel(QStringLiteral("We found it for you"), Theme::controlTitle(), Theme::text()));
    if (!compact_) {
      auto* sentence = new WrappedText(
          QStringLiteral("Check the first and last words. Your Sermon part was on Live from ") +
              clock(found->lower) + QStringLiteral(" to ") + clock(found->upper) +
              QStringLiteral("."),
          QFont(), Theme::secondaryText());
      sentence->setObjectName(QStringLiteral("clips.foundsentence"));
      lines->addWidget(sentence);
    }
    wordsRow->addLayout(lines, 1);
    auto* card =
        new AfterCard(padding, spacing, Theme::panel(), Theme::hairline(), 10, false,
                      Qt::AlignTop | Qt::AlignLeft,
                      {words, smallButton(QStringLiteral("Use the whole recording instead"),
                                          std::nullopt, QStringLiteral("clips.whole"), true,
                                          [clips = clips_] { clips->useWholeRecording(); })});
    card->setObjectName(QStringLiteral("clips.found"));
    column->addWidget(card);
  }

  QWidget* divider = hairline(Qt::Horizontal);
  auto* lengthRow = new QWidget;
  auto* lengthLayout = new QHBoxLayout(lengthRow);
  lengthLayout->setContentsMargins(0, 0, 0, 0);
  lengthLayout->addWidget(
      plainLabel(QStringLiteral("Sermon length"), QFont(), Theme::secondaryText()));
  lengthLayout->addStretch(1);
  length_ = new OneLineText(QString(), Theme::font(15, Theme::Weight::bold), Theme::text(), 0.8);
  length_->setObjectName(QStringLiteral("clips.length"));
  lengthLayout->addWidget(length_);
  auto* sermon = new AfterCard(padding, spacing, Theme::panel(), Theme::hairline(), 10, false,
                               Qt::AlignTop | Qt::AlignLeft,
                               {new CapsLabel(QStringLiteral("The sermon"), Theme::secondaryText()),
                                edge(QStringLiteral("Starts at"), QStringLiteral("Set start here"),
                                     QStringLiteral("clips.setstart"), true),
                                edge(QStringLiteral("Ends at"), QStringLiteral("Set end here"),
                                     QStringLiteral("clips.setend"), false),
                                divider, lengthRow});
  sermon->setObjectName(QStringLiteral("clips.sermon"));
  column->addWidget(sermon);
  if (!compact_) column->addWidget(note());
  column->addStretch(1);
  return side;
}

void TrimScreen::layOut() {
  // side_ is null only on the first pass. From this delete until makeSide() returns, startTime_,
  // endTime_ and length_ point at deleted labels, so refresh() must not run in between.
  if (side_ != nullptr) {
    sideHolder_->removeWidget(side_);
    delete side_;
  }
  // Recorded before the refresh() at the end, which compares it with the flow: with the old value
  // still here, the two methods would call each other without end.
  suggested_ = clips_->suggestion.get().has_value();
  side_ = makeSide();
  sideHolder_->addWidget(side_);
  rowNote_->setVisible(compact_);
  page_->setCompact(compact_);
  bar_->setCompact(compact_);

  if (head_ != nullptr) {
    content_->removeWidget(head_);
    delete head_;
  }
  head_ = new PageHead(QStringLiteral("Mark the sermon"),
                       suggested_ ? QStringLiteral("We found it for you. Check the first and last "
                                                   "words.")
                                  : QStringLiteral("Drag the two handles to where the sermon "
                                                   "starts and ends."));
  // Index 0 puts the new head back above reading_ and marking_, which stay in the layout
  // throughout.
  content_->insertWidget(0, head_);
  refresh();
}

void TrimScreen::refresh() {
  // A suggestion that came or went needs other widgets, not other words. layOut() updates
  // suggested_ and calls back here, so the rest of the work is done in that inner call.
  if (clips_->suggestion.get().has_value() != suggested_) return layOut();
  const auto& sender = clips_->sender();
  const Pellora::TrimRange& range = sender->range.get();
  // A duration of 0 stands for a recording whose length is not known yet.
  const bool measured = range.duration() > 0;
  reading_->setVisible(!measured);
  marking_->setVisible(measured);
  // The player opens where the range starts when the recording (or its length) arrives; moving
  // the handles afterwards moves the player by the bar, not by opening it again.
  if (sender->recording.get() != shownRecording_ || range.duration() != shownDuration_) {
    shownRecording_ = sender->recording.get();
    shownDuration_ = range.duration();
    playerView_->setRecording(shownRecording_, shownDuration_, range.start());
  }
  startTime_->setText(clock(range.start()));
  endTime_->setText(clock(range.end()));
  length_->setText(QString::fromStdString(AfterWords::length(range.length(), true)));

  // A problem goes first, so it is shown in place of the length even when the recording is
  // measured. The label's object name changes with what it says: "clips.trimproblem" for a
  // problem, "clips.selection" for a length or nothing.
  if (const auto problem = clips_->trimProblem()) {
    status_->setText(QString::fromStdString(*problem));
    status_->setObjectName(QStringLiteral("clips.trimproblem"));
    setTextColour(*status_, Theme::amber());
  } else if (measured) {
    status_->setText(QString::fromStdString(AfterWords::length(range.length(), true)) +
                     QStringLiteral(" selected"));
    status_->setObjectName(QStringLiteral("clips.selection"));
    setTextColour(*status_, Theme::secondaryText());
  } else {
    status_->clear();
    status_->setObjectName(QStringLiteral("clips.selection"));
  }
  next_->setEnabled(clips_->canContinue());
}

void TrimScreen::setEdge(bool start) {
  const double seconds = usableTime(player_->currentTime());
  // A copy is changed through the range's own setter and then put back whole with set(), so the
  // followed value changes once, with the edge already moved.
  Pellora::TrimRange range = clips_->sender()->range.get();
  if (start) {
    range.setStart(seconds);
  } else {
    range.setEnd(seconds);
  }
  clips_->sender()->range.set(range);
}

void TrimScreen::playFrom(double seconds) {
  // Seeking comes before playing, so that playback does not begin at the old position. A time
  // below 0 becomes 0.
  player_->seek(std::max(seconds, 0.0));
  player_->play();
}

void TrimScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // At 760 the screen is roomy, at 759 compact. The columns are rebuilt only when the height
  // crosses that line, not at each step of a resize.
  const bool compact = event->size().height() < compactBelow;
  if (compact == compact_) return;
  // Set before layOut(), because makeSide() and the visibility of the note read it.
  compact_ = compact;
  layOut();
}

}  // namespace QovVovividir
