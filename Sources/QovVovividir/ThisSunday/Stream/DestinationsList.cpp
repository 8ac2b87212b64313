/*
 * Shows where the service goes as a column: a note, the fixed record row, one row for each
 * destination id, and the foot that adds another. read() copies what is to be shown into read_,
 * and present() draws from that copy alone, so the two run in that order at a followed change.
 * Rows are kept by id in shown_ and filled again in place; their buttons act on the session, the
 * Sunday actions or the model's flags, and the outcome comes back through the next read().
 */
#include "QovVovividir/ThisSunday/Stream/DestinationsList.h"

#include <QLabel>
#include <QVBoxLayout>

#include <functional>
#include <set>
#include <utility>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/EditableRow.h"
#include "QovVovividir/Kit/Rows/ListFoot.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Pieces/Destinations/DestinationIcon.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "Studio/Session/Rig.h"
#include "Studio/Session/ServiceSession.h"
#include "Studio/Setup/SetupActions.h"
#include "Studio/Setup/SetupWords.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

namespace {

constexpr int rowHeight = 44;
constexpr int spacing = 8;
constexpr int pictureSide = 28;
// Centred in the 28 square, the 18 symbol leaves 5 on each side: (28 - 18) / 2.
constexpr int symbolSide = 18;

// Without answers this is false, so the destinations are listed.
bool anotherDeviceSends(const std::optional<Studio::SetupAnswers>& answers) {
  return answers && answers->sender == Studio::SetupAnswers::Sender::somethingElse;
}

}  // namespace

DestinationsList::DestinationsList(Studio::Rig& rig, ThisSundayModel& model, QWidget* parent)
    : QWidget(parent), rig_(rig), model_(model) {
  setObjectName(QStringLiteral("sunday.destinations"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);

  note_ = sheetText(Theme::body(), Theme::secondaryText(), this);
  note_->setObjectName(QStringLiteral("sunday.destination.note"));
  note_->setWordWrap(true);
  column->addWidget(note_);
  column->addWidget(makeRecordRow());
  // A layout of its own, so that presentRows() can count places from 0 whatever stands above it.
  rows_ = new QVBoxLayout;
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(spacing);
  column->addLayout(rows_);
  foot_ = new ListFoot({.title = "Add a destination",
                        .hint = std::nullopt,
                        .identifier = "sunday.destination.add",
                        .add = [this] { model_.addingDestination.set(true); }},
                       this);
  column->addWidget(foot_);
  column->addStretch(1);

  observations_.follow(
      rig_.main(), [this] { read(); }, [this] { present(); });
}

DestinationsList::~DestinationsList() { observations_.endAll(); }

// Built once, with neither button nor menu; no later read() changes it.
EditableRow* DestinationsList::makeRecordRow() {
  // Whether a service records is chosen as it goes live: the row only says so.
  auto* picture = new QWidget;
  picture->setFixedSize(pictureSide, pictureSide);
  auto* centre = new QVBoxLayout(picture);
  centre->setContentsMargins(0, 0, 0, 0);
  centre->addWidget(new SymbolView("internaldrive", Theme::text(), QSize(symbolSide, symbolSide)),
                    0, Qt::AlignCenter);
  return new EditableRow({.name = recordName,
                          .status = recordStatus,
                          .height = rowHeight,
                          .identifier = "sunday.destination.record"},
                         picture, this);
}

// Hangs on the answers, the switcher, the destinations, the running tests, their results and the
// model's sheet flags; the keys are read with them, as the keyring tells no one of its changes.
void DestinationsList::read() {
  Read read;
  const Studio::SetupActions& setup = rig_.setup();
  const std::optional<Studio::SetupAnswers>& answers = setup.answers();
  const bool hasSwitcher = setup.switcher().has_value();
  (void)model_.addingKeyFor.get();
  (void)model_.addingDestination.get();
  const Studio::ServiceSession& session = rig_.session();
  const Studio::SundayActions& sunday = rig_.sunday();
  const std::set<std::string>& testing = sunday.testing();
  const std::vector<Studio::SavedDestination>& destinations = session.destinations();

  if (anotherDeviceSends(answers)) {
    // Without a note to give, read.note stays empty and the record row stands alone.
    const std::optional<std::string> goLive = Studio::SetupWords::goLiveNote(answers, hasSwitcher);
    if (goLive) read.note = "Tessary records and adds graphics. " + *goLive;
    read.listed = false;
  } else {
    for (const Studio::SavedDestination& destination : destinations) {
      std::optional<OutputKit::ProbeResult> last;
      if (const std::optional<OutputKit::ProbeAnswer> answer = sunday.probe(destination.id)) {
        last = answer->result;
      }
      // One value serves both the key state, which titles the button, and showRow(), which picks
      // its action, so the two cannot disagree.
      const bool hasKey = session.hasKey(destination);
      read.destinations.push_back(
          {destination, hasKey,
           destinationKeyState(hasKey, testing.contains(destination.id), last)});
    }
  }
  read_ = std::move(read);
}

void DestinationsList::present() {
  note_->setText(QString::fromStdString(read_.note.value_or("")));
  note_->setVisible(read_.note.has_value());
  foot_->setVisible(read_.listed);
  presentRows();
}

// Matches the rows to the destinations by id, moving those that stay rather than building them
// anew. With rows a, b, c and destinations c, a: c goes to place 0, a to place 1, and b, the one
// left in shown_, is removed.
void DestinationsList::presentRows() {
  std::map<std::string, Row> kept;
  int place = 0;
  for (const Shown& shown : read_.destinations) {
    const std::string& id = shown.destination.id;
    // Two destinations of one id are one: the session's removal takes both.
    if (kept.contains(id)) continue;
    Row row{};
    if (const auto found = shown_.find(id); found != shown_.end()) {
      row = found->second;
      // A row taken out here is still listed; whatever remains in shown_ after the loop has lost
      // its destination.
      shown_.erase(found);
      // It leaves the layout first and is put back at its new place below; removeWidget neither
      // hides nor deletes it.
      rows_->removeWidget(row.row);
    } else {
      row.icon = new DestinationIcon(shown.destination.kind, std::nullopt);
      row.row = new EditableRow({}, row.icon, this);
    }
    showRow(shown, row);
    rows_->insertWidget(place++, row.row);
    kept.emplace(id, row);
  }
  // A row may go from inside its own menu: it leaves the list now and is deleted once the
  // menu has returned.
  for (const auto& [id, row] : shown_) {
    rows_->removeWidget(row.row);
    row.row->hide();
    row.row->deleteLater();
  }
  shown_ = std::move(kept);
}

void DestinationsList::showRow(const Shown& shown, Row& row) {
  const Studio::SavedDestination& destination = shown.destination;
  // The callbacks outlive this call, and shown lies in read_, which the next read() replaces, so
  // they hold a copy of the id.
  const std::string id = destination.id;
  const auto addKey = [this, id] { model_.addingKeyFor.set(id); };
  // Without a key the button opens the key sheet, as "Replace key" in the menu does; with one it
  // runs the test.
  std::function<void()> primary = addKey;
  if (shown.hasKey) primary = [this, id] { rig_.sunday().testConnect(id); };
  row.icon->setKind(destination.kind);
  row.row->setInputs(
      {.name = destination.name,
       .status = shown.key.status,
       .warn = shown.key.warn,
       .height = rowHeight,
       .primary = RowAction{shown.key.action, std::nullopt, std::move(primary)},
       .menu = {{"Replace key", std::nullopt, addKey},
                {"Remove\u2026", RowAction::Role::destructive,
                 [this, id] { rig_.session().remove(id); }}},
       .identifier = "sunday.destination." + std::string(Studio::rawValue(destination.kind))});
}

}  // namespace QovVovividir
