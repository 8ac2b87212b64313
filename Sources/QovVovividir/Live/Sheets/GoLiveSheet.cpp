/*
 * Builds the go-live sheet once and then keeps it in step with the studio through refresh().
 * Switches on the destination rows write ids into `chosen_`; streamed() narrows these by the setup
 * answers, and go() hands the result to the session with the name, the recording choice and the
 * size. appear() puts the choices back to their starting values before it refreshes, at
 * construction and on each new showing. Adding a destination and going live both answer with an
 * optional sentence: no value means success, and a value is shown by setProblem().
 */
#include "QovVovividir/Live/Sheets/GoLiveSheet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include <unordered_set>
#include <utility>

#include "Platform/Net/UrlComponents.h"
#include "Platform/Random/Uuid.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/QovFieldStyle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Live/Sheets/GoLiveAddForm.h"
#include "QovVovividir/Live/Sheets/GoLiveQuality.h"
#include "QovVovividir/Live/Sheets/TickRow.h"
#include "Studio/Setup/SetupWords.h"

namespace QovVovividir {

namespace {

constexpr int sheetWidth = 480;

QString qtext(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

GoLiveSheet::GoLiveSheet(Platform::MainQueue& main, Studio::Rig& rig, Close close,
                         QWidget* parent)
    : SheetDialog(sheetWidth, std::move(close), parent),
      rig_(rig),
      title_(new WrappedText({}, Theme::panelTitle(), Theme::text(), this)),
      note_(new WrappedText({}, Theme::body(), Theme::amber(), this)),
      rows_(new QVBoxLayout),
      add_(new QovButton("Add a destination", {QovButtonStyle::Kind::secondary, 36, false}, this)),
      form_(new GoLiveAddForm([this] { addDestination(); }, this)),
      quality_(new GoLiveQuality([this] { rig_.session().checkInternet(); }, this)),
      problem_(new WrappedText({}, Theme::body(), Theme::amber(), this)),
      go_(new QovButton("Go live", {QovButtonStyle::Kind::live, 36, false}, this)) {
  setObjectName("golive");
  title_->setObjectName("golive.title");
  note_->setObjectName("golive.note");
  problem_->setObjectName("golive.problem");
  add_->setObjectName("golive.add");
  add_->setSymbol("plus", false);
  go_->setObjectName("golive.go");
  go_->setSymbol("dot.radiowaves.left.and.right", false);

  auto* nameBox = new QovField("Service name", "golive.name", QLineEdit::Normal, {}, this);
  name_ = nameBox->field();
  recordRow_ = new TickRow({std::nullopt, "internaldrive", "Record on this computer", "Saved here"},
                           true, [this](bool on) { record_ = on; }, "golive.record", this);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(12);

  auto* cancel = new QovButton("Cancel", {QovButtonStyle::Kind::secondary, 36, false}, this);
  cancel->setObjectName("golive.cancel");
  connect(cancel, &QAbstractButton::clicked, this, [this] { dismiss(); });
  connect(add_, &QAbstractButton::clicked, this, [this] {
    adding_ = true;
    refresh();
  });
  connect(go_, &QAbstractButton::clicked, this, [this] { go(); });
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  buttons->addWidget(go_);

  QVBoxLayout* items = column();
  items->addWidget(title_);
  items->addWidget(note_);
  items->addWidget(nameBox);
  items->addWidget(new PanelHeader("Destinations", std::nullopt, {}, this));
  items->addWidget(recordRow_);
  items->addLayout(rows_);
  items->addWidget(add_, 0, Qt::AlignLeading);
  items->addWidget(form_);
  items->addWidget(quality_);
  items->addWidget(problem_);
  items->addLayout(buttons);

  // Needs the widgets made above: appear() reaches into the name field, the record row, the form
  // and the quality block, and its refresh() uses the rest.
  appear();
  observations_.follow(main, [this] { refresh(); });
}

void GoLiveSheet::showEvent(QShowEvent* event) {
  // A window brought back from the taskbar is the same showing.
  if (!event->spontaneous()) appear();
  SheetDialog::showEvent(event);
}

void GoLiveSheet::appear() {
  name_->clear();
  // Set directly and not left to the row's callback, which need not run when the switch is already
  // on.
  record_ = true;
  recordRow_->toggle()->setChecked(true);
  chosen_.clear();
  // A destination without a key starts switched off: with three saved and keys for two of them,
  // `chosen_` starts with two ids.
  for (const Studio::SavedDestination& destination : rig_.session().destinations()) {
    if (rig_.session().hasKey(destination)) chosen_.insert(destination.id);
  }
  adding_ = false;
  form_->reset();
  quality_->reset();
  // The rows are made again: their switches start from `chosen`.
  shownRows_.clear();
  setProblem(std::nullopt);
  // Comes last, since it builds the rows from `chosen_` and picks between the add button and the
  // form by `adding_`.
  refresh();
}

// Without setup answers this is false, so the destinations are offered.
bool GoLiveSheet::recordsOnly() const {
  const std::optional<Studio::SetupAnswers>& answers = rig_.setup().answers();
  return answers && answers->recordsOnly();
}

// Without setup answers the choice passes through unchanged. Otherwise the answers decide which of
// the chosen ids remain; `chosen_` itself is not changed, so the switches keep showing what was
// picked. The copies only convert between the ordered set used here and the unordered one the
// answers take.
std::set<std::string> GoLiveSheet::streamed() const {
  const std::optional<Studio::SetupAnswers>& answers = rig_.setup().answers();
  if (!answers) return chosen_;
  const std::unordered_set<std::string> kept =
      answers->streamed(std::unordered_set<std::string>(chosen_.begin(), chosen_.end()));
  return {kept.begin(), kept.end()};
}

// Reads everything again on each call and changes no choice, so it can be called after any change.
// The title and the start button share one wording from the setup answers.
void GoLiveSheet::refresh() {
  Studio::ServiceSession& session = rig_.session();
  const std::optional<Studio::SetupAnswers>& answers = rig_.setup().answers();
  const bool only = recordsOnly();
  const std::string word = Studio::SetupWords::goLive(answers);
  title_->setText(qtext(word + "?"));
  const std::optional<std::string> note =
      Studio::SetupWords::goLiveNote(answers, rig_.setup().switcher().has_value());
  note_->setText(qtext(note.value_or("")));
  note_->setVisible(note.has_value());

  rebuildRows(session.destinations(), only);
  add_->setVisible(!only && !adding_);
  form_->setVisible(!only && adding_);

  // The offer is asked for the same narrowed ids that go() passes on, so the sentence speaks of
  // the streams that would start, not of every ticked row.
  const std::set<std::string> ids = streamed();
  const std::optional<std::string> sentence = session.offerSentence(ids);
  quality_->setVisible(sentence.has_value());
  if (sentence) {
    quality_->display({*sentence, session.offeredAbove1080(ids), session.checkingInternet(),
                       session.upload().has_value()});
  }
  go_->setText(qtext(word));
  // Parts above may have been shown, hidden or reworded, so the sheet is fitted to them again.
  adjustSize();
}

void GoLiveSheet::rebuildRows(const std::vector<Studio::SavedDestination>& saved,
                              bool recordsOnly) {
  std::vector<std::pair<Studio::SavedDestination, bool>> wanted;
  // When only recording, `wanted` stays empty and any rows already there are removed below.
  if (!recordsOnly) {
    for (const Studio::SavedDestination& destination : saved) {
      wanted.emplace_back(destination, rig_.session().hasKey(destination));
    }
  }
  // The size test matters after appear() has emptied `shownRows_`: if two rows are still up and
  // nothing is wanted now, the two lists are both empty and equal, but 2 differs from 0, so the
  // old rows still go.
  if (wanted == shownRows_ && destinationRows_.size() == wanted.size()) return;
  // A row may be the one whose switch is being handled right now.
  for (TickRow* row : destinationRows_) {
    rows_->removeWidget(row);
    // deleteLater() acts only once control is back in the event loop, so the row is hidden now to
    // keep it from showing beside its replacement.
    row->hide();
    row->deleteLater();
  }
  destinationRows_.clear();
  for (const auto& [destination, keyed] : wanted) {
    // The callback keeps its own copy of the id, because `destination` refers into a list that
    // lives only as long as this build.
    const std::string id = destination.id;
    auto* row = new TickRow(
        {destination.kind, {}, qtext(destination.name), keyed ? "Key saved" : "No stream key",
         !keyed},
        chosen_.contains(id),
        [this, id](bool on) {
          if (on) {
            chosen_.insert(id);
          } else {
            chosen_.erase(id);
          }
          // Ticks are not part of `wanted`, so a tick alone does not rebuild the rows; it updates
          // the offer for the new set of ids.
          refresh();
        },
        qtext("golive.destination." + id), this);
    rows_->addWidget(row);
    destinationRows_.push_back(row);
  }
  shownRows_ = std::move(wanted);
}

void GoLiveSheet::addDestination() {
  using Kind = Studio::SavedDestination::Kind;
  const Kind kind = form_->kind();
  std::optional<Platform::Url> address;
  const std::string typed = form_->address();
  // An address is read for the custom kind only. Text left in the field after switching to YouTube
  // is ignored, and custom text that does not split as a URL leaves `address` empty, so the
  // session gets the destination without one.
  if (kind == Kind::custom && Platform::UrlComponents::split(typed)) address = Platform::Url(typed);
  const Studio::SavedDestination destination(Platform::newUuidText(), kind, std::nullopt,
                                             std::move(address));
  const std::optional<std::string> problem = rig_.session().add(destination, form_->key());
  setProblem(problem);
  if (!problem) {
    // Must come before refresh(), which makes the new row and takes its starting tick from
    // `chosen_`.
    chosen_.insert(destination.id);
    adding_ = false;
    form_->clearTyped();
  }
  // Runs after a refusal too, so that the sheet is resized around the sentence; the form then
  // stays open with what was typed.
  refresh();
}

void GoLiveSheet::go() {
  // Reads the name and the switches at the moment of the press and passes the narrowed ids, not
  // `chosen_`.
  const std::optional<std::string> problem = rig_.session().goLiveAtOnce(
      name_->text().toStdString(), record_, streamed(), quality_->usesAbove1080());
  setProblem(problem);
  if (!problem) {
    dismiss();
    return;
  }
  // A refusal changes only the problem line, so a new fit is enough and the choices stay as they
  // are.
  adjustSize();
}

void GoLiveSheet::setProblem(std::optional<std::string> problem) {
  problem_->setText(qtext(problem.value_or("")));
  problem_->setVisible(problem.has_value());
}

}  // namespace QovVovividir
