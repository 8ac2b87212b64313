/*
 * Lays out two columns, a monitor with a note on the left and questions on the right, and fills in
 * the parts that depend on the setup. The constructor builds every widget, so display() can be
 * called at any time afterwards. State runs two ways: the multiview answer lives in multiview_ and
 * is changed only by a click, while the words, sound and mix parts show what the caller passes to
 * display(). A words click goes out through setWords, and the caller shows the outcome with a
 * later display().
 */
#include "QovVovividir/Prepare/FirstRun/SwitcherFollowUps.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <string_view>
#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Pieces/Monitors/MonitorView.h"
#include "QovVovividir/Prepare/FirstRun/AnswerPair.h"
#include "QovVovividir/Prepare/FirstRun/FrameRateNote.h"
#include "QovVovividir/Prepare/FirstRun/MixQuestion.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SetupWords.h"

namespace QovVovividir {

namespace {

constexpr int columnSpacing = 16;
constexpr int itemSpacing = 8;
// 384 by 216 is 16 to 9.
constexpr QSize monitorSize(384, 216);

QString words(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

QLabel* question(std::string_view text, QWidget* parent) {
  QLabel* label = sheetText(Theme::controlTitle(), Theme::text(), parent);
  label->setText(words(text));
  label->setWordWrap(true);
  return label;
}

// Passing the owner to the constructor installs the layout on that widget, which then owns it.
QVBoxLayout* column(QWidget* owner) {
  auto* items = new QVBoxLayout(owner);
  items->setContentsMargins(0, 0, 0, 0);
  items->setSpacing(itemSpacing);
  return items;
}

}  // namespace

SwitcherFollowUps::SwitcherFollowUps(Studio::Rig& rig, std::function<void(bool)> setWords,
                                     QWidget* parent)
    : QWidget(parent), rig_(rig) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(columnSpacing);
  row->addWidget(pictureColumn(rig), 0, Qt::AlignTop);
  // The questions column takes all spare width, as the picture column has no stretch.
  row->addWidget(questionsColumn(std::move(setWords)), 1, Qt::AlignTop);
}

QWidget* SwitcherFollowUps::pictureColumn(Studio::Rig& rig) {
  auto* holder = new QWidget(this);
  QVBoxLayout* items = column(holder);
  monitor_ = new MonitorView(rig.main(), rig, StreamBase::RenderTarget::next(), Theme::hairline(),
                             "firstrun.monitor", holder);
  monitor_->setFixedSize(monitorSize);
  frameRate_ = new FrameRateNote(rig, holder);
  items->addWidget(monitor_);
  items->addWidget(frameRate_);
  items->addStretch(1);
  return holder;
}

QWidget* SwitcherFollowUps::questionsColumn(std::function<void(bool)> setWords) {
  auto* holder = new QWidget(this);
  QVBoxLayout* items = column(holder);
  // The callback stays inside this widget, unlike the words answer below, which goes straight to
  // the caller's function.
  multiviewAnswer_ = new AnswerPair(
      {"Yes", "No, it shows several small pictures", "firstrun.multiview.yes",
       "firstrun.multiview.no"},
      [this](bool exact) { answerMultiview(exact); }, holder);
  multiviewHint_ = new WrappedText(words(Studio::SetupWords::multiviewHint), smallText(),
                                   Theme::amber(), holder);
  multiviewHint_->setObjectName("firstrun.multiview.hint");
  wordsAnswer_ =
      new AnswerPair({"Yes, it shows words", "No", "firstrun.words.yes", "firstrun.words.no"},
                     std::move(setWords), holder);
  wordsLine_ = new WrappedText({}, smallText(), Theme::secondaryText(), holder);
  wordsLine_->setObjectName("firstrun.words.line");
  soundNote_ = new WrappedText({}, smallText(), Theme::amber(), holder);
  soundNote_->setObjectName("firstrun.soundnote");
  mix_ = new MixQuestion(rig_, holder);

  items->addWidget(question(Studio::SetupWords::multiviewQuestion, holder));
  items->addWidget(multiviewAnswer_);
  items->addWidget(multiviewHint_);
  items->addSpacing(itemSpacing);
  items->addWidget(question(Studio::SetupWords::wordsQuestion, holder));
  items->addWidget(wordsAnswer_);
  items->addWidget(wordsLine_);
  items->addWidget(soundNote_);
  items->addWidget(mix_);
  items->addStretch(1);
  // multiview_ starts empty, so the pair begins unanswered and the hint waits for a "No".
  multiviewAnswer_->display(std::nullopt);
  multiviewHint_->hide();
  return holder;
}

// Both the pair and the hint are set from the new answer here, because display() leaves them
// alone. That is also why the answer survives each refresh of the other parts.
void SwitcherFollowUps::answerMultiview(bool exact) {
  multiview_ = exact;
  multiviewAnswer_->display(multiview_);
  multiviewHint_->setVisible(!exact);
}

// Shows the given state and replaces what the last call showed. Whether an optional holds a value
// decides visibility, not what the value is: an empty list of mix choices still shows the mix
// question, while no list hides it.
void SwitcherFollowUps::display(bool showsWords, const std::optional<std::string>& soundNote,
                                const std::optional<Studio::InputActions::List>& mixChoices) {
  wordsAnswer_->display(showsWords);
  wordsLine_->setText(showsWords ? "Your scenes keep only the countdown, the message and the "
                                   "Holding slide, so nothing appears twice."
                                 : words(Studio::SetupWords::wordsHelp));
  // The text is cleared when there is no note, so the hidden label keeps no old words.
  soundNote_->setText(QString::fromStdString(soundNote.value_or("")));
  soundNote_->setVisible(soundNote.has_value());
  mix_->setVisible(mixChoices.has_value());
  // Without choices the mix question is only hidden and keeps what it last showed.
  if (mixChoices) mix_->display(*mixChoices);
}

}  // namespace QovVovividir
