/*
 * Builds the whole page once in the constructor, then keeps only two parts of it current: the
 * story's words and the still. Both are written by redraw, which the observations run again when
 * what it read has changed. The buttons hold their own shared pointers to the flow or the desktop
 * actions and call them directly, without passing through this class. The drive's name is kept
 * beside the file it was looked up for, so a redraw for any other reason does not look it up
 * again.
 */
#include "QovVovividir/After/Clips/Interruptions/AlreadySentScreen.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "QovVovividir/After/Clips/Flow/ClipsFlowViews.h"
#include "QovVovividir/After/Clips/Flow/FlowPage.h"
#include "QovVovividir/After/Clips/Flow/FramePicture.h"
#include "QovVovividir/After/Clips/Interruptions/AlreadySentStory.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/AfterCard.h"
#include "QovVovividir/After/Parts/AfterIcon.h"
#include "QovVovividir/After/Parts/AfterWords.h"
#include "QovVovividir/After/Parts/NoteLine.h"
#include "QovVovividir/After/Parts/PageHead.h"
#include "QovVovividir/Kit/Fields/DesktopActions.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace QovVovividir {

namespace {

// Where the still is taken when neither the file's length nor the start of the sent stretch is
// known.
constexpr double unknownSeconds = 1;

// The card around the sent recording uses this twice, faint for its fill and stronger for its
// border.
QColor green(double opacity) {
  QColor colour = Theme::green();
  colour.setAlphaF(static_cast<float>(opacity));
  return colour;
}

QWidget* sentTitle() {
  auto* check = AfterIcon::tinted("checkmark.circle", 22, Theme::green());
  auto* line = new QWidget;
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(check, 0, Qt::AlignVCenter);
  row->addWidget(new WrappedText(QStringLiteral("You already sent this recording"),
                                 Theme::panelTitle(), Theme::text()),
                 1, Qt::AlignVCenter);
  return line;
}

// The card as wide as its lines unwrapped, with a space after it: they wrap only on a page too
// narrow for them.
QWidget* atNaturalWidth(AfterCard* card, int padding, const std::vector<NoteLine*>& lines,
                        const QWidget& button) {
  // Starting from the button's width keeps the card from being narrower than its button when both
  // lines are short.
  double widest = button.sizeHint().width();
  for (const NoteLine* line : lines) {
    const WrappedText& words = line->text();
    // The icon, 16 wide, and 8 after it.
    widest = std::max(widest, 24 + QFontMetricsF(words.font()).horizontalAdvance(words.text()));
  }
  // Rounded up, since losing a fraction of a pixel would make the longest line wrap. A longest
  // line of 500.2 makes 524.2 with its icon, then 525, and with a padding of 16 on each side a
  // maximum of 557.
  card->setMaximumWidth(static_cast<int>(std::ceil(widest)) + 2 * padding);
  auto* made = new QWidget;
  auto* row = new QHBoxLayout(made);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The card has the stretch and the space after it has none, so the card takes the width first,
  // up to its maximum, and the space gets what remains.
  row->addWidget(card, 1);
  row->addStretch(0);
  return made;
}

}  // namespace

// Fields are initialised in the order the header declares them, not the order written here.
// clips_, sent_ and driveOf_ must stay declared before driveFile_, drive_ and picture_, which are
// computed from them; the parameters they came from have been moved away by then. The drive is
// asked for only when a file is chosen.
AlreadySentScreen::AlreadySentScreen(Platform::MainQueue& main,
                                     std::shared_ptr<Studio::ClipsFlow> clips,
                                     Pellora::SentSermon sent,
                                     std::shared_ptr<DesktopActions> desktop, DriveOf driveOf,
                                     QWidget* parent)
    : QWidget(parent),
      clips_(std::move(clips)),
      sent_(std::move(sent)),
      driveOf_(std::move(driveOf)),
      driveFile_(clips_->selected.get()),
      drive_(driveFile_ ? driveOf_(*driveFile_) : std::nullopt),
      picture_(new FramePicture(driveFile_, pictureSeconds(*clips_, sent_), 6)),
      story_(new WrappedText(QString(), QFont(), Theme::secondaryText())) {
  // The still keeps this 16:9 size whatever the page's width; the words beside it take up the
  // change.
  picture_->setFixedSize(240, 135);
  story_->setObjectName(QStringLiteral("clips.story"));

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  // Worked out once: sent_ is const, so the sermon this button opens stays the same for the life
  // of the page.
  const QUrl sermon(QString::fromStdString(clips_->sermonURL(sent_.sermonID).absoluteString));
  buttons->addWidget(
      new AfterButton(QStringLiteral("Open its clips in Pellora"), "arrow.up.right.square",
                      QovButtonStyle::Kind::primary, 40, std::nullopt, false, std::nullopt,
                      QStringLiteral("clips.open"),
                      [desktop = std::move(desktop), sermon] { desktop->openAddress(sermon); }));
  // The press captures the shared pointer and not this page, so it keeps the flow alive and does
  // not depend on the page's fields.
  buttons->addWidget(new AfterButton(QStringLiteral("Choose a different recording"), "film",
                                     QovButtonStyle::Kind::secondary, 40, std::nullopt, false,
                                     std::nullopt, QStringLiteral("clips.another"),
                                     [clips = clips_] { clips->another(); }));
  buttons->addStretch(1);

  auto* told = new QVBoxLayout;
  told->setSpacing(6);
  told->addWidget(sentTitle());
  told->addWidget(story_);
  told->addSpacing(6);
  told->addLayout(buttons);
  auto* sentRow = new QWidget;
  auto* row = new QHBoxLayout(sentRow);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(20);
  row->addWidget(picture_, 0, Qt::AlignVCenter);
  row->addLayout(told, 1);
  row->setAlignment(told, Qt::AlignVCenter);

  // Kept in a list because the lines are needed twice: as the card's contents, and for measuring
  // how wide the card may grow.
  const std::vector<NoteLine*> notes{
      new NoteLine("lock",
                   QStringLiteral("Sending this same recording again would make a second copy "
                                  "of it."),
                   Theme::secondaryText()),
      new NoteLine("scissors",
                   QStringLiteral("A different part of the same service, such as a second "
                                  "sermon, can still be sent:"),
                   Theme::secondaryText())};
  auto* anotherPart = new AfterButton(QStringLiteral("Send another part of it\u2026"), "scissors",
                                      QovButtonStyle::Kind::secondary, 32, std::nullopt, false,
                                      std::nullopt, QStringLiteral("clips.anotherpart"),
                                      [clips = clips_] { clips->sendAnotherPart(); });
  // The card and atNaturalWidth must be given the same padding, or the width worked out for the
  // card would not match the room its lines really have.
  constexpr int anotherPadding = 16;
  auto* anotherCard =
      new AfterCard(anotherPadding, 12, Theme::panel(), Theme::hairline(), 10, false,
                    Qt::AlignLeft | Qt::AlignTop, {notes[0], notes[1], anotherPart});

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  column->addWidget(new PageHead(QStringLiteral("This recording was already sent"), std::nullopt));
  column->addWidget(new AfterCard(20, 12, green(0.06), green(0.4), 12, false,
                                  Qt::AlignLeft | Qt::AlignTop, {sentRow}));
  column->addWidget(atNaturalWidth(anotherCard, anotherPadding, notes, *anotherPart));

  auto* footer = new QWidget;
  auto* bottom = new QHBoxLayout(footer);
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->setSpacing(12);
  bottom->addWidget(new AfterButton(
      QStringLiteral("Back"), "arrow.left", QovButtonStyle::Kind::secondary, 44, std::nullopt,
      false, std::nullopt, QStringLiteral("clips.back"), [clips = clips_] { clips->another(); }));
  bottom->addStretch(1);
  auto* when = new QLabel(QStringLiteral("Already sent on %1")
                              .arg(QString::fromStdString(AfterWords::day(sent_.sentAt))));
  when->setObjectName(QStringLiteral("clips.senton"));
  // Shown as plain text, so nothing in the words is taken for markup.
  when->setTextFormat(Qt::PlainText);
  QPalette colours = when->palette();
  colours.setColor(QPalette::WindowText, Theme::secondaryText());
  when->setPalette(colours);
  bottom->addWidget(when);
  // Its action is empty and it is disabled just below; redraw does not enable it.
  auto* next = new AfterButton(QStringLiteral("Next: Mark the sermon"), "arrow.right",
                               QovButtonStyle::Kind::primary, 44, 190, false, std::nullopt,
                               QStringLiteral("clips.next"), {});
  next->setEnabled(false);
  bottom->addWidget(next);

  // The step number is read once, here; redraw leaves the page's frame as it was built.
  page_ = new FlowPage(
      {QStringLiteral("alreadysent"), ClipsFlowViews::stepNumber(*clips_), true, false, false},
      content, footer);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page_);
  // Set up last, when the widgets redraw writes to exist. The story was made with no words and
  // gets them only through redraw. observations_ is also the last field declared, so it is
  // destroyed first, before the fields redraw reads.
  observations_.follow(main, [this] { redraw(); });
}

// A measured file of 3600 s gives 1800. An unmeasured one whose sent stretch began at 600 s gives
// 600, and with no start known it gives 1. With no file chosen the length is not asked for at all.
double AlreadySentScreen::pictureSeconds(const Studio::ClipsFlow& clips,
                                         const Pellora::SentSermon& sent) {
  if (const auto& file = clips.selected.get()) {
    if (const auto seconds = ClipsFlowViews::length(clips, *file)) return *seconds / 2;
  }
  return sent.start.value_or(unknownSeconds);
}

void AlreadySentScreen::redraw() {
  const auto& file = clips_->selected.get();
  // Only a change of file brings a new lookup. Going from one file to a second asks for the
  // second's drive, and going back asks again, since just the latest answer is kept. When the
  // choice is cleared the drive is cleared with it, so the story cannot name the drive of an
  // earlier file.
  if (file != driveFile_) {
    driveFile_ = file;
    drive_ = file ? driveOf_(*file) : std::nullopt;
  }
  story_->setText(AlreadySentStory::story(*clips_, sent_, drive_));
  // The time is worked out anew on each redraw, so the still moves to the middle of the file once
  // its length has been measured.
  picture_->setFrame(file, pictureSeconds(*clips_, sent_));
}

}  // namespace QovVovividir
