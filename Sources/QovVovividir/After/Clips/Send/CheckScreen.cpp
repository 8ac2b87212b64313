/*
 * Shows the chosen sermon for a last look before it is sent: both ends as pictures, the facts,
 * what comes back and the buttons. build() makes the whole page in its compact or roomy form, with
 * frames(), facts(), gets() and footer() each making a part and storing the widgets that change.
 * refresh() then fills those from the flow, both at the end of build() and whenever an observed
 * value changes. Crossing the height limit in resizeEvent() throws the page away and builds it in
 * the other form. The play sheet belongs to the screen and not to the page, so it outlasts such a
 * rebuild.
 */
#include "QovVovividir/After/Clips/Send/CheckScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "Pellora/TrimRange.h"
#include "QovVovividir/After/Clips/Flow/ClipsFlowViews.h"
#include "QovVovividir/After/Clips/Flow/FlowPage.h"
#include "QovVovividir/After/Clips/Flow/FramePicture.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/AfterCard.h"
#include "QovVovividir/After/Parts/AfterIcon.h"
#include "QovVovividir/After/Parts/AfterWords.h"
#include "QovVovividir/After/Parts/AmberBox.h"
#include "QovVovividir/After/Parts/CapsLabel.h"
#include "QovVovividir/After/Parts/ChurchMenuButton.h"
#include "QovVovividir/After/Parts/NoteLine.h"
#include "QovVovividir/After/Parts/PageHead.h"
#include "QovVovividir/After/Parts/RowLine.h"
#include "QovVovividir/After/Player/PlaySheet.h"
#include "QovVovividir/Kit/Look/Hairline.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ActivitySpinner.h"
#include "QovVovividir/Kit/Text/MiddleCutText.h"
#include "QovVovividir/Kit/Text/PlainLabel.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "Studio/After/SermonSender.h"

namespace QovVovividir {

namespace {

using Kind = QovButtonStyle::Kind;

constexpr int pictureMost = 330;
constexpr int labelWidth = 160;
constexpr int getsWidth = 340;

// Used on the button and in the sentence at the top that names it, so the two always read the
// same.
const QString sendTitle = QStringLiteral("Send to Pellora");
// Shown in the warning box of the roomy page and in the footer of the compact one.
const QString fixedWarning =
    QStringLiteral("Once it is sent, the start and end can\u2019t be changed.");

AfterIcon* amberLock() { return AfterIcon::tinted("lock", 18, Theme::amber()); }

// The amber box of the warning: a lock, the title and the detail on as many lines as they need.
class WarningBox final : public AmberBox {
 public:
  // The accessible name joins both texts, so the box can be announced as one warning.
  WarningBox(const QString& title, const QString& detail) {
    setAccessibleName(title + QLatin1Char(' ') + detail);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    row->addWidget(amberLock(), 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    lines->addWidget(new WrappedText(title, Theme::controlTitle(), Theme::text()));
    lines->addWidget(new WrappedText(detail, QFont(), Theme::secondaryText()));
    row->addLayout(lines, 1);
  }
};

// One row of the facts: the label in 160 points, the value on one line cut in the middle, and
// what follows it.
QWidget* fact(const QString& label, MiddleCutText* value, QWidget* trailing = nullptr) {
  auto* row = new QWidget;
  row->setMinimumHeight(22);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  QLabel* name = plainLabel(label, QFont(), Theme::secondaryText());
  name->setFixedWidth(labelWidth);
  layout->addWidget(name);
  layout->addWidget(value, 1);
  if (trailing != nullptr) layout->addWidget(trailing);
  return row;
}

MiddleCutText* factValue(const QString& text) {
  return new MiddleCutText(text, Theme::controlTitle(), Theme::text());
}

// The second sentence is left out when the flow has no address to write to. refresh() asks again,
// so the promise follows the flow.
QString readyNote(const Studio::ClipsFlow& clips) {
  return QStringLiteral("Ready about 15 minutes after the upload.") +
         (clips.emailTo() ? QStringLiteral(" We email you when they are.") : QString());
}

}  // namespace

// Half a second before the end, so the picture comes from inside the sermon, but never before its
// start. A range from 600 to 2652 gives 2651.5; one from 600 to 600.3 would give 599.8 and is held
// at 600.
double CheckScreen::endPictureTime(const Pellora::TrimRange& range) {
  return std::max(range.start(), range.end() - 0.5);
}

// Plays the last ten seconds: an end at 2652 starts at 2642. A range shorter than ten seconds
// plays from its start.
double CheckScreen::endPlayFrom(const Pellora::TrimRange& range) {
  return std::max(range.start(), range.end() - 10);
}

// A recording that belongs to a service on the board is named by the service and its day, another
// by its file name without the folders. Empty when no recording is chosen.
QString CheckScreen::recordingName(const Studio::ClipsFlow& clips) {
  const auto& recording = clips.sender()->recording.get();
  if (!recording) return {};
  if (const auto service = ClipsFlowViews::service(clips, recording)) {
    return QString::fromStdString(service->name + ", " + AfterWords::day(service->started));
  }
  return QString::fromStdString(recording->filename().string());
}

CheckScreen::CheckScreen(Platform::MainQueue& main, Studio::Rig& rig,
                         std::shared_ptr<Studio::ClipsFlow> clips,
                         Platform::MediaPlayer::Options sound, QWidget* parent)
    : QWidget(parent), main_(main), rig_(rig), clips_(std::move(clips)), sound_(std::move(sound)) {
  // Holds nothing but the page, so that build() can swap one page for another inside it.
  setLayout(new QVBoxLayout);
  layout()->setContentsMargins(0, 0, 0, 0);
  // Comes before the observation, because refresh() uses widgets that build() makes.
  build();
  observations_.follow(
      main_,
      [this] {
        (void)clips_->precheck.get();
        (void)clips_->isWaiting.get();
        (void)clips_->sender()->churchID.get();
        (void)clips_->sender()->recording.get();
        (void)clips_->sender()->range.get();
      },
      [this] { refresh(); });
}

CheckScreen::~CheckScreen() {
  // The sheet's player view goes while the studio it reads is still there.
  delete sheet_.data();
}

// Builds both ends from one table, so that they cannot drift apart in layout. Each has a caption,
// a picture, a time and a button that opens the play sheet.
QWidget* CheckScreen::frames() {
  const Pellora::TrimRange& range = clips_->sender()->range.get();
  const auto& recording = clips_->sender()->recording.get();
  const struct {
    QString title;
    // The time written and the time of the picture differ at the end. For a range ending at 2652
    // the clock shows 2652 while the picture is taken at 2651.5.
    double shown, at;
    QString button, id;
    double from;
  } ends[] = {
      {QStringLiteral("Starts here"), range.start(), range.start(),
       QStringLiteral("Play from here"), QStringLiteral("clips.playstart"), range.start()},
      {QStringLiteral("Ends here"), range.end(), endPictureTime(range),
       QStringLiteral("Play the end"), QStringLiteral("clips.playend"), endPlayFrom(range)},
  };
  auto* made = new QWidget;
  auto* row = new QHBoxLayout(made);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);
  for (const auto& end : ends) {
    // The end's words, picture and row keep to 330 points at the leading edge of its half.
    auto* box = new QWidget;
    box->setMaximumWidth(pictureMost);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new CapsLabel(end.title, Theme::secondaryText()));
    auto* picture = new FramePicture(recording, end.at, 6);
    // The picture and the time derive their names from the button's, for example
    // "clips.playend.picture" and "clips.playend.time".
    picture->setObjectName(end.id + QStringLiteral(".picture"));
    column->addWidget(picture);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    QLabel* time = plainLabel(QString::fromStdString(Pellora::TrimRange::clock(end.shown)),
                              Theme::panelTitle(), Theme::text());
    time->setObjectName(end.id + QStringLiteral(".time"));
    line->addWidget(time);
    line->addStretch(1);
    // The start time is copied into the press, since the table it comes from is gone when this
    // method returns.
    line->addWidget(new AfterButton(end.button, "play", Kind::secondary, 32, std::nullopt, false,
                                    std::nullopt, end.id, [this, from = end.from] { play(from); }));
    column->addLayout(line);
    auto* half = new QHBoxLayout;
    half->setContentsMargins(0, 0, 0, 0);
    half->addWidget(box, 1, Qt::AlignTop);
    half->addStretch(0);
    row->addLayout(half, 1);
  }
  return made;
}

// Fills in the length and the recording itself but leaves the church and the sender empty for
// refresh(), which has to run before the page is seen.
QWidget* CheckScreen::facts() {
  const Pellora::TrimRange& range = clips_->sender()->range.get();
  auto* made = new QWidget;
  auto* column = new QVBoxLayout(made);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(compact_ ? 4 : 12);
  column->addWidget(hairline(Qt::Horizontal));
  auto* length = factValue(QString::fromStdString(AfterWords::length(range.length(), true)));
  length->setObjectName(QStringLiteral("clips.length"));
  column->addWidget(fact(QStringLiteral("Sermon length"), length));
  auto* recording = factValue(recordingName(*clips_));
  recording->setObjectName(QStringLiteral("clips.recording"));
  column->addWidget(fact(QStringLiteral("From the recording"), recording));
  goesTo_ = factValue(QString());
  goesTo_->setObjectName(QStringLiteral("clips.goesto"));
  changeChurch_ = new ChurchMenuButton(Kind::secondary, 28);
  column->addWidget(fact(QStringLiteral("Goes to"), goesTo_, changeChurch_));
  sentBy_ = factValue(QString());
  sentBy_->setObjectName(QStringLiteral("clips.sentby"));
  // The whole row is kept and not just its value, so that refresh() can hide the label along with
  // it.
  sentByRow_ = fact(QStringLiteral("Sent by"), sentBy_);
  column->addWidget(sentByRow_);
  // A compact page has no room for the box here; footer() shows the warning beside the buttons in
  // its place, without the detail.
  if (!compact_) {
    column->addWidget(new WarningBox(
        fixedWarning, QStringLiteral("Check the two pictures above. To change them, go Back.")));
  }
  return made;
}

// The list is fixed text; ready_ is the one line here that changes later.
QWidget* CheckScreen::gets() {
  const struct {
    const char* icon;
    const char* title;
    const char* detail;
  } lines[] = {
      {"clips", "Short clips with captions", "Ready to post on social media"},
      {"quote.opening", "Social posts", "Quote and verse graphics"},
      {"person.2", "Small group guide", "Questions, ready to print"},
      {"envelope", "Email recap", "For your church\u2019s email"},
      {"doc.text", "Sermon notes", "With the transcript"},
  };
  auto* made = new QWidget;
  auto* column = new QVBoxLayout(made);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(new CapsLabel(QStringLiteral("What you get back"), Theme::secondaryText()));
  for (const auto& line : lines) {
    // Read as UTF-8, because one of the details holds a curly apostrophe.
    column->addWidget(new RowLine(line.icon, QString::fromUtf8(line.title),
                                  QString::fromUtf8(line.detail), Theme::text(), nullptr));
  }
  column->addWidget(hairline(Qt::Horizontal));
  ready_ = new NoteLine("envelope", readyNote(*clips_), Theme::secondaryText());
  ready_->setObjectName(QStringLiteral("clips.ready"));
  column->addWidget(ready_);
  column->addWidget(new NoteLine(
      "icloud.and.arrow.up",
      QStringLiteral("Sending uses your internet, so it is best after the stream has ended."),
      Theme::secondaryText()));
  column->addStretch(1);
  return made;
}

// Makes waiting_ and send_, so it too has to run before refresh().
QWidget* CheckScreen::footer() {
  auto* made = new QWidget;
  auto* row = new QHBoxLayout(made);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addWidget(new AfterButton(QStringLiteral("Back"), "arrow.left", Kind::secondary, 44,
                                 std::nullopt, false, std::nullopt, QStringLiteral("clips.back"),
                                 [clips = clips_] { clips->back(); }));
  // In either form this middle part takes the spare width and so keeps Back at one edge and Send
  // at the other.
  if (compact_) {
    auto* warning = new QWidget;
    warning->setObjectName(QStringLiteral("clips.warning"));
    warning->setAccessibleName(fixedWarning);
    auto* line = new QHBoxLayout(warning);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(amberLock(), 0, Qt::AlignVCenter);
    line->addWidget(new WrappedText(fixedWarning, Theme::controlTitle(), Theme::text()), 1,
                    Qt::AlignVCenter);
    row->addWidget(warning, 1);
  } else {
    row->addStretch(1);
  }
  // Shown by refresh() just while the flow is waiting, next to a Send button that is disabled for
  // the same time.
  waiting_ = new QWidget;
  waiting_->setObjectName(QStringLiteral("clips.waiting"));
  auto* waitingRow = new QHBoxLayout(waiting_);
  waitingRow->setContentsMargins(0, 0, 0, 0);
  waitingRow->setSpacing(8);
  waitingRow->addWidget(new ActivitySpinner(main_, Theme::secondaryText()));
  waitingRow->addWidget(
      plainLabel(QStringLiteral("Checking what was sent\u2026"), QFont(), Theme::secondaryText()));
  row->addWidget(waiting_);
  // The one place on this page that starts the sending, which is what the sentence under the title
  // promises.
  send_ =
      new AfterButton(sendTitle, "icloud.and.arrow.up", Kind::primary, 44, 196, false, std::nullopt,
                      QStringLiteral("clips.send"), [clips = clips_] { clips->send(); });
  row->addWidget(send_);
  return made;
}

// Deleting the old page destroys the widgets that goesTo_, sentBy_, ready_, send_ and the other
// members point to. They stay dangling until the four parts below have been made again, so
// refresh() must not run before the end of this method. The first time page_ is null and the
// delete does nothing.
void CheckScreen::build() {
  delete page_;
  auto* content = new QWidget;
  // Lets the content grow in height, so that the stretch given to the cards below has room to
  // share out.
  content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(new PageHead(QStringLiteral("Ready to make your clips"),
                                 QStringLiteral("Pressing ") + sendTitle +
                                     QStringLiteral(" sends this sermon. Nothing is sent before "
                                                    "then.")));
  auto* cards = new QHBoxLayout;
  cards->setContentsMargins(0, 0, 0, 0);
  cards->setSpacing(16);
  const int padding = compact_ ? 12 : 16;
  // frames() and facts() read compact_ or the flow at this moment, so the flag has to be set
  // before build() is called.
  auto* check = new AfterCard(padding, compact_ ? 8 : 12, Theme::panel(), Theme::hairline(), 10,
                              true, Qt::AlignTop | Qt::AlignLeft, {frames(), facts()});
  check->setObjectName(QStringLiteral("clips.check"));
  cards->addWidget(check, 1);
  auto* back = new AfterCard(padding, 12, Theme::panel(), Theme::hairline(), 10, true,
                             Qt::AlignTop | Qt::AlignLeft, {gets()});
  back->setObjectName(QStringLiteral("clips.gets"));
  back->setFixedWidth(getsWidth);
  cards->addWidget(back);
  column->addLayout(cards, 1);

  page_ = new FlowPage(
      {QStringLiteral("check"), ClipsFlowViews::stepNumber(*clips_), false, false, compact_},
      content, footer());
  layout()->addWidget(page_);
  // The new widgets start empty or in their default state, and the observation need not fire after
  // a rebuild caused by a resize.
  refresh();
}

// Changes values and visibility and makes no part of the page anew, so it is cheap enough to run
// on each observed change.
void CheckScreen::refresh() {
  goesTo_->setText(QString::fromStdString(ClipsFlowViews::churchName(*clips_)));
  // The menu appears from two churches on, the same limit troubleFix() uses for its church button.
  changeChurch_->setVisible(clips_->sender()->churches().size() >= 2);
  changeChurch_->fill(clips_);
  const auto email = clips_->sender()->email();
  // Without an address the row disappears; the text left in it is then not seen and is written
  // again before the row matters.
  sentByRow_->setVisible(email.has_value());
  if (email) {
    // The answer may not be there yet. Until it is, or when the user is not the owner, the address
    // stands alone.
    const auto& answer = clips_->precheck.get();
    sentBy_->setText(QString::fromStdString(*email) +
                     (answer && answer->isOwner ? QStringLiteral(", account owner") : QString()));
  }
  const bool waiting = clips_->isWaiting.get();
  waiting_->setVisible(waiting);
  // Keeps a second press from starting another send while the flow is still checking the first.
  send_->setEnabled(!waiting);
  ready_->setText(readyNote(*clips_));
}

// One sheet at a time: a press while one is open is ignored, and closeSheet() makes the next press
// work again.
void CheckScreen::play(double from) {
  if (sheet_ != nullptr) return;
  // Holds the start time for as long as the sheet is open; closeSheet() clears it.
  playing_ = from;
  const Pellora::TrimRange& range = clips_->sender()->range.get();
  // Its parent is the screen and not page_, so a resize that rebuilds the page leaves the playing
  // sheet in place.
  sheet_ = new PlaySheet(
      rig_, clips_->sender()->recording.get(), range.duration(), from, [this] { closeSheet(); },
      sound_, this);
  sheet_->open();
}

// Called by the sheet itself through the callback it was given, so the sheet is still running and
// is deleted later, from the event loop. Clearing sheet_ at once lets play() open a new one before
// that, and makes a second call harmless.
void CheckScreen::closeSheet() {
  playing_.reset();
  if (sheet_ != nullptr) sheet_->deleteLater();
  sheet_ = nullptr;
}

void CheckScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A height of exactly compactBelow still counts as roomy.
  const bool compact = event->size().height() < compactBelow;
  // Most resizes end here; a rebuild would lose the widgets' state and load both pictures again,
  // so it happens just when the limit is crossed.
  if (compact == compact_) return;
  compact_ = compact;
  build();
}

}  // namespace QovVovividir
