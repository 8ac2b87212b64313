/*
 * Gathers the state of the week from the studio and shows it in a status panel, summary rows and a
 * card, with one editable field below. read() turns studio state into plain words held in read_,
 * and present() copies those to the widgets without asking the studio again. The who-to-call field
 * stays out of that pair, so a change elsewhere does not overwrite what is being typed; showing,
 * hiding and Return move its text instead.
 */
#include "QovVovividir/ThisSunday/Ready/ReadyStep.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <cstddef>
#include <limits>
#include <string>
#include <utility>

#include "QovVovividir/Kit/Look/QovFieldStyle.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "QovVovividir/ThisSunday/Ready/AutomaticCard.h"
#include "QovVovividir/ThisSunday/Ready/ReadyStatusPanel.h"
#include "QovVovividir/ThisSunday/Ready/ReadySummaryRow.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SetupActions.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 16;
constexpr int lineSpacing = 4;
constexpr int whoToCallSpacing = 4;
constexpr int whoToCallWidth = 760;

// The steps the summary speaks of, in its order.
constexpr std::array<SundayStep, 5> summarised = {SundayStep::stream, SundayStep::destinations,
                                                  SundayStep::content, SundayStep::order,
                                                  SundayStep::people};

}  // namespace

ReadyStep::ReadyStep(Studio::Rig& rig, ThisSundayModel& model, QWidget* parent)
    : QWidget(parent), rig_(rig), model_(model) {
  setObjectName(QStringLiteral("sunday.ready"));
  status_ = new ReadyStatusPanel([this] { model_.go(SundayStep::check, rig_); }, this);

  auto* summary = new QVBoxLayout;
  summary->setSpacing(lineSpacing);
  for (std::size_t index = 0; index < summarised.size(); ++index) {
    const SundayStep step = summarised[index];
    // Each row sits in lines_ at its step's index in `summarised`. present() pairs rows with
    // summary lines by index alone, so this order must stay the one ReadyWords::summary() returns.
    lines_[index] = new ReadySummaryRow(
        step, [this, step] { model_.go(step, rig_); }, this);
    summary->addWidget(lines_[index]);
  }

  automatic_ = new AutomaticCard(rig_, model_, this);

  auto* field = new QovField(whoToCallPlaceholder, "sunday.whotocall", QLineEdit::Normal, {}, this);
  field->setMaximumWidth(whoToCallWidth);
  whoToCall_ = field->field();
  // Whatever is pasted is kept whole: it is printed for the desk as typed.
  whoToCall_->setMaxLength(std::numeric_limits<int>::max());
  QObject::connect(whoToCall_, &QLineEdit::returnPressed, this, [this] { save(); });
  auto* whoToCall = new QVBoxLayout;
  whoToCall->setSpacing(whoToCallSpacing);
  whoToCall->addWidget(
      new PanelHeader(QStringLiteral("Who to call if it goes wrong"), std::nullopt, {}, this));
  whoToCall->addWidget(field);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  column->addWidget(status_);
  column->addLayout(summary);
  column->addWidget(automatic_);
  column->addLayout(whoToCall);
  column->addStretch(1);

  // Following starts last, so the panel and rows that present() writes to exist whenever it runs.
  observations_.follow(
      rig_.main(), [this] { read(); }, [this] { present(); });
}

// Words typed into a step that goes while shown are kept too.
ReadyStep::~ReadyStep() {
  // Following ends before the save, because save() edits the very plan that read() takes its
  // values from.
  observations_.endAll();
  // Once this destructor is done, the hideEvent() override no longer applies, so a visible step
  // must save here. A step that is not visible has either saved on hiding or was never shown; in
  // that case its field was never loaded, and saving would replace the plan's text with nothing.
  if (isVisible()) save();
}

// Reads the plan, the checks, the session's destinations, the first-run answers and the order
// of service, so a change of any of them shows.
void ReadyStep::read() {
  // Filled aside and moved in at the end, so the status and the summary in read_ change together.
  Read read;
  read.status = ReadyWords::status(rig_.sunday().checks(model_.now()));
  read.summary = ReadyWords::summary(week());
  read_ = std::move(read);
}

ReadyWords::Week ReadyStep::week() const {
  const Studio::SundayActions& sunday = rig_.sunday();
  const Studio::SundayPlan& plan = sunday.plan();
  ReadyWords::Week week;
  week.title = plan.title;
  week.when = plan.when(model_.now(), sunday.calendar(), sunday.writing());
  const std::optional<Studio::SetupAnswers>& answers = rig_.setup().answers();
  // Without first-run answers this is false, and the destinations line then goes by the saved
  // destinations.
  week.somethingElseStreams =
      answers && answers->sender == Studio::SetupAnswers::Sender::somethingElse;
  for (const Studio::SavedDestination& destination : rig_.session().destinations()) {
    week.destinations.push_back(destination.name);
  }
  for (const Studio::SundayActions::Name& name : sunday.names()) week.names.push_back(name.name);
  // No result leaves week.slides unset, which reads "no slides"; a result with nothing in it reads
  // "0 slides".
  if (const auto slides = sunday.slides()) {
    week.slides = static_cast<std::int64_t>(slides->size());
  }
  for (const SceneCore::Scene& part : sunday.parts()) {
    // Every part is counted, whether or not it looks right, so partsLookingRight can never exceed
    // parts.
    ++week.parts;
    if (sunday.looksRight(part)) ++week.partsLookingRight;
  }
  return week;
}

void ReadyStep::present() {
  status_->present(read_.status);
  // Bounded by both lengths: a shorter summary would leave the later rows with the words they had.
  for (std::size_t index = 0; index < lines_.size() && index < read_.summary.size(); ++index) {
    lines_[index]->setWords(read_.summary[index].second);
  }
}

void ReadyStep::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Replaces whatever the field holds with the plan's text. Nothing typed is lost, since
  // hideEvent() saved it before the step could be shown again.
  load();
}

void ReadyStep::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  save();
}

void ReadyStep::load() {
  whoToCall_->setText(QString::fromStdString(rig_.sunday().plan().whoToCall));
}

void ReadyStep::save() {
  std::string typed = whoToCall_->text().toStdString();
  // The text is taken from the field before the edit starts and then moved into the plan, so the
  // function is good for one call only.
  rig_.sunday().edit([&](Studio::SundayPlan& plan) { plan.whoToCall = std::move(typed); });
}

}  // namespace QovVovividir
