/*
 * Shows a sermon's upload in one of two forms, under way or stopped, chosen by a flag when the
 * screen is built. The constructor lays out the widgets through route(), stopCard(),
 * progressBlock() and closing(), keeping pointers to those that change. From then on refresh()
 * copies the sender's state into them, run by an observer on the sender's values and, while
 * sending, by a repeating tick that also updates the time left. The two forms build different
 * widgets, so refresh() touches just those its form has.
 */
#include "QovVovividir/After/Clips/Send/SendingScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

#include "Pellora/TrimRange.h"
#include "QovVovividir/After/Clips/Flow/ChippedStill.h"
#include "QovVovividir/After/Clips/Flow/ClipsFlowViews.h"
#include "QovVovividir/After/Clips/Flow/FillCapsule.h"
#include "QovVovividir/After/Clips/Flow/FlowPage.h"
#include "QovVovividir/After/Clips/Send/SendingStage.h"
#include "QovVovividir/After/Clips/Send/SendingTile.h"
#include "QovVovividir/After/Clips/Send/SendingWords.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/AfterCard.h"
#include "QovVovividir/After/Parts/AfterIcon.h"
#include "QovVovividir/After/Parts/AfterWords.h"
#include "QovVovividir/After/Parts/AmberBox.h"
#include "QovVovividir/After/Parts/NoteLine.h"
#include "QovVovividir/After/Parts/PageHead.h"
#include "QovVovividir/Kit/Look/Hairline.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/PlainLabel.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "Studio/After/SermonSender.h"

namespace QovVovividir {

namespace {

using Kind = QovButtonStyle::Kind;
using Stage = SendingStage::Stage;
using Case = Studio::SermonSender::Phase::Case;

constexpr int cardMost = 720;

// Picks the file the route's picture is taken from. The recording of the pending upload wins; when
// there is no pending upload, it has no recording, or that recording gives no path, the sender's
// own recording is used. The result can be empty.
std::optional<std::filesystem::path> routeFile(const Studio::SermonSender& sender) {
  if (const auto& pending = sender.pending.get(); pending && pending->recording) {
    if (auto file = pending->recording->filePath()) return file;
  }
  return sender.recording.get();
}

// The rounded square Pellora's mark stands on.
class MarkSquare final : public QWidget {
 public:
  MarkSquare() { setFixedSize(52, 52); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, QRectF(rect()), 12, Theme::hover());
  }
};

// Pellora's mark on its rounded square, and its name under it.
QWidget* destination() {
  auto* made = new QWidget;
  auto* column = new QVBoxLayout(made);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* mark = new MarkSquare;
  auto* markLayout = new QVBoxLayout(mark);
  // Margins of 13 round a 26-point icon fill the 52-point square exactly.
  markLayout->setContentsMargins(13, 13, 13, 13);
  markLayout->addWidget(new AfterIcon("clips", 26));
  column->addWidget(mark, 0, Qt::AlignHCenter);
  column->addWidget(plainLabel(QStringLiteral("Pellora"), Theme::font(12, Theme::Weight::regular),
                               Theme::secondaryText()),
                    0, Qt::AlignHCenter);
  return made;
}

}  // namespace

SendingScreen::SendingScreen(Platform::MainQueue& main, std::shared_ptr<Studio::ClipsFlow> clips,
                             bool stopped, std::function<void()> discard, QWidget* parent)
    : QWidget(parent),
      main_(main),
      clips_(std::move(clips)),
      stopped_(stopped),
      discard_(std::move(discard)) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(stopped_ ? new PageHead(QStringLiteral("Sending stopped"),
                                            QStringLiteral("Your sermon is safe on this computer."))
                             : new PageHead(QStringLiteral("Sending your sermon"),
                                            QStringLiteral("You can keep using Tessary while it "
                                                           "sends.")));
  // The part builders read stopped_, clips_ and discard_, so those must be set first, as the
  // initialiser list does. They also create the widgets refresh() writes to without a null check,
  // so they have to run before anything can call it.
  std::vector<QWidget*> parts{route()};
  // The reason for the stop sits between the route and the progress, and exists in the stopped
  // form alone.
  if (stopped_) parts.push_back(stopCard());
  parts.push_back(progressBlock());
  // These opening stages are placeholders: refresh() sets both stages and their notes from the
  // sender's phase.
  ready_ = new SendingStage(main_, Stage::ticked, QStringLiteral("Getting the sermon ready"), {});
  sending_ = new SendingStage(main_, Stage::upcoming, QStringLiteral("Sending to Pellora"), {});
  parts.push_back(ready_);
  parts.push_back(sending_);
  parts.push_back(closing());
  auto* card = new AfterCard(24, 16, Theme::panel(), Theme::hairline(), 10, false,
                             Qt::AlignTop | Qt::AlignLeft, parts);
  card->setObjectName(QStringLiteral("clips.sendingcard"));
  card->setMaximumWidth(cardMost);
  // Centred by the space either side, so the card's height follows the width it is given.
  auto* centred = new QHBoxLayout;
  centred->setContentsMargins(0, 0, 0, 0);
  centred->addStretch(1);
  // The card's stretch of 100 against 1 each side gives it nearly the full width until it reaches
  // cardMost. At 1000 wide it stops at 720 with 140 left on each side; at 600 it gets about 588.
  centred->addWidget(card, 100);
  centred->addStretch(1);
  column->addLayout(centred);

  const bool needsYou = stopped_;
  auto* page = new FlowPage({stopped_ ? QStringLiteral("stopped") : QStringLiteral("sending"),
                             ClipsFlowViews::stepNumber(*clips_), needsYou, false, false},
                            content);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);

  const auto& sender = clips_->sender();
  // The first function reads the values to be watched and drops the results; the second redraws. A
  // sender value that refresh() starts to use must be read here as well, or its changes would not
  // bring a redraw.
  observations_.follow(
      main_,
      [sender] {
        (void)sender->phase.get();
        (void)sender->pending.get();
        (void)sender->range.get();
        (void)sender->progress.get();
        (void)sender->problem.get();
        (void)sender->recording.get();
      },
      [this] { refresh(); });
  // Time left changes with the clock even when no watched value does, so the sending form also
  // needs a timer. The direct tick() fills the label at once, without waiting for the first
  // repeat. The stopped form has no timer, which leaves its "Stopped" label alone.
  if (!stopped_) {
    tick();
    ticks_ = main_.repeating(1, [this] { tick(); });
  }
}

// Lays out the sermon's journey from left to right: picture, line, tile, Pellora. The picture,
// line and tile are kept for refresh(); the colours depend on stopped_ and are fixed here.
QWidget* SendingScreen::route() {
  const auto& sender = *clips_->sender();
  auto* made = new QWidget;
  auto* row = new QHBoxLayout(made);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(20);
  row->addStretch(1);
  still_ = new ChippedStill(QSize(150, 84), 6, routeFile(sender),
                            SendingWords::stillSeconds(sender.range.get()));
  row->addWidget(still_);
  line_ = new FillCapsule(stopped_ ? Theme::amber() : Theme::text());
  line_->setObjectName(QStringLiteral("clips.routeline"));
  line_->setFixedSize(160, 4);
  row->addWidget(line_);
  tile_ = new SendingTile(stopped_ ? "exclamationmark.triangle" : "icloud.and.arrow.up",
                          stopped_ ? Theme::amber() : Theme::text(), true);
  tile_->setObjectName(QStringLiteral("clips.tile"));
  row->addWidget(tile_);
  row->addWidget(destination());
  row->addStretch(1);
  return made;
}

// Builds the amber box with empty title and body. refresh() writes them, since the wording depends
// on the sender's problem. Called when stopped_ is set; otherwise whyIcon_, whyTitle_ and whyBody_
// are never made.
QWidget* SendingScreen::stopCard() {
  auto* card = new AmberBox;
  card->setObjectName(QStringLiteral("clips.why"));
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(14, 14, 14, 14);
  row->setSpacing(10);
  whyIcon_ = new SendingTile("exclamationmark.triangle", Theme::amber(), false);
  row->addWidget(whyIcon_, 0, Qt::AlignTop);
  auto* words = new QVBoxLayout;
  words->setContentsMargins(0, 0, 0, 0);
  words->setSpacing(4);
  whyTitle_ = plainLabel(QString(), Theme::font(16, Theme::Weight::bold), Theme::text());
  whyTitle_->setObjectName(QStringLiteral("clips.why.title"));
  words->addWidget(whyTitle_);
  whyBody_ = new WrappedText(QString(), QFont(), Theme::secondaryText());
  whyBody_->setObjectName(QStringLiteral("clips.why.body"));
  words->addWidget(whyBody_);
  // The words take the width left beside the icon, which gives the body room to wrap.
  row->addLayout(words, 1);
  return card;
}

// Puts the percentage and the time left above the bar. The percentage and the bar's share come
// from refresh(); the right-hand label is written by tick() while sending and keeps "Stopped"
// otherwise.
QWidget* SendingScreen::progressBlock() {
  auto* made = new QWidget;
  auto* column = new QVBoxLayout(made);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* line = new QHBoxLayout;
  line->setContentsMargins(0, 0, 0, 0);
  percent_ = plainLabel(QString(), Theme::font(28, Theme::Weight::bold), Theme::text());
  percent_->setObjectName(QStringLiteral("clips.percent"));
  line->addWidget(percent_, 0, Qt::AlignBottom);
  line->addStretch(1);
  right_ =
      plainLabel(stopped_ ? QStringLiteral("Stopped") : QString(), QFont(), Theme::secondaryText());
  right_->setObjectName(QStringLiteral("clips.timeleft"));
  line->addWidget(right_, 0, Qt::AlignBottom);
  column->addLayout(line);
  bar_ = new FillCapsule(stopped_ ? Theme::amber() : Theme::text());
  bar_->setObjectName(QStringLiteral("clips.bar"));
  bar_->setFixedHeight(10);
  column->addWidget(bar_);
  return made;
}

// Ends the card with what the person can do. The stopped form returns early with its two buttons,
// so made_ and carryOnNote_ are built in the sending form alone.
QWidget* SendingScreen::closing() {
  auto* made = new QWidget;
  auto* column = new QVBoxLayout(made);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  if (stopped_) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // The lambda holds its own share of the flow and not this screen, so the flow lives at least
    // as long as the button does.
    row->addWidget(new AfterButton(QStringLiteral("Carry on"), "arrow.triangle.2.circlepath",
                                   Kind::primary, 44, std::nullopt, false, std::nullopt,
                                   QStringLiteral("clips.carryon"),
                                   [clips = clips_] { clips->carryOn(); }));
    // Both forms hand the button the caller's discard_ function; what stopping involves is decided
    // there, not here.
    row->addWidget(new AfterButton(QStringLiteral("Stop sending"), std::nullopt, Kind::secondary,
                                   44, std::nullopt, false, std::nullopt,
                                   QStringLiteral("clips.stop"), discard_));
    row->addStretch(1);
    column->addLayout(row);
    return made;
  }
  made_ =
      new SendingStage(main_, Stage::upcoming,
                       clips_->emailTo() ? QStringLiteral("We email you when the clips are ready")
                                         : QStringLiteral("The clips are made"),
                       QStringLiteral("About 15 minutes after the upload"));
  column->addWidget(made_);
  column->addWidget(hairline(Qt::Horizontal));
  column->addWidget(new NoteLine(
      "checkmark.circle",
      QStringLiteral("You can keep using Tessary. Keep Tessary open until it has sent."),
      Theme::secondaryText()));
  // Created empty because its sentence includes a time limit that refresh() works out again each
  // time.
  carryOnNote_ = new NoteLine("arrow.triangle.2.circlepath", QString(), Theme::secondaryText());
  column->addWidget(carryOnNote_);
  column->addWidget(
      new AfterButton(QStringLiteral("Stop sending"), "xmark", Kind::secondary, 32, std::nullopt,
                      false, std::nullopt, QStringLiteral("clips.stop"), discard_),
      0, Qt::AlignLeft);
  return made;
}

// Brings the widgets in line with the sender. It can run often, from the observer and from each
// tick, so it sets text and stages on existing widgets and creates none.
void SendingScreen::refresh() {
  const auto& sender = *clips_->sender();
  const auto phase = sender.phase.get().which;
  const auto& pending = sender.pending.get();
  // One share feeds the percentage, the route's line and the bar, so the three cannot disagree.
  const double share = SendingWords::fraction(stopped_, phase, pending, sender.progress.get());
  const int percent = SendingWords::percent(share);
  percent_->setText(QString::number(percent) + QLatin1Char('%'));
  line_->setShare(share);
  bar_->setShare(share);
  // The file and the marks can both change while the screen is up, so the picture is set again
  // along with the rest.
  still_->setFrame(routeFile(sender), SendingWords::stillSeconds(sender.range.get()));

  // The same length appears twice, as a clock on the picture's chip and in words under the first
  // stage.
  const double seconds = SendingWords::sermonSeconds(pending, sender.range.get());
  still_->setChip(QStringLiteral("clips.length"),
                  QString::fromStdString(Pellora::TrimRange::clock(seconds)), "scissors",
                  Theme::text(), Theme::hover());
  ready_->setNote(QString::fromStdString(AfterWords::length(seconds, true)));
  const auto until = SendingWords::until(pending, sender.now());
  // The stopped form ends with its own return: the lines after this block write to carryOnNote_,
  // which it does not have.
  if (stopped_) {
    ready_->setStage(Stage::ticked);
    sending_->setStage(Stage::warning);
    // Just %1 is replaced and the last % is printed as it is, so a percent of 42 gives "Stopped at
    // 42%".
    sending_->setNote(QStringLiteral("Stopped at %1%").arg(percent));
    const auto& problem = sender.problem.get();
    // Being offline changes the tile, the box's icon and the title together, so the symbols and
    // the words tell the same story.
    const bool offline = SendingWords::isOffline(problem);
    tile_->setSymbol(offline ? "wifi.slash" : "exclamationmark.triangle");
    whyIcon_->setSymbol(offline ? "wifi.slash" : "exclamationmark.triangle");
    whyTitle_->setText(offline ? QStringLiteral("No internet. The upload stopped.")
                               : QStringLiteral("The upload stopped."));
    whyBody_->setText(QString::fromStdString(SendingWords::stopBody(problem, until)));
    return;
  }
  // Preparing spins the first stage and leaves the second upcoming. Any other phase ticks the
  // first and spins the second, so one of the two is always spinning in this form.
  const bool preparing = phase == Case::preparing;
  ready_->setStage(preparing ? Stage::spinning : Stage::ticked);
  sending_->setStage(preparing ? Stage::upcoming : Stage::spinning);
  sending_->setNote(QStringLiteral("Keep this computer on and connected"));
  // The clause is joined straight on to the sentence and the full stop added after it, so it must
  // bring its own leading space and no full stop.
  carryOnNote_->setText(QStringLiteral("If sending stops, Carry on picks up where it stopped") +
                        QString::fromStdString(SendingWords::untilClause(until)) +
                        QLatin1Char('.'));
}

// Writes the time left, or clears the label when there is no estimate to show, then redraws the
// rest, because the time limit in the carry-on note also depends on the current time.
void SendingScreen::tick() {
  const auto left = SendingWords::timeLeft(clips_->sender()->secondsLeft(clips_->sender()->now()));
  right_->setText(left ? QString::fromStdString(*left) : QString());
  refresh();
}

}  // namespace QovVovividir
