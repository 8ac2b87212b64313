/*
 * Shows the saved destinations as rows and carries out what the rows ask: testing, changing and
 * removing. The rows are thrown away and built again on each change, so the state of the
 * connection tests lives in the panel, keyed by destination id, and is put back on the new rows.
 * Changes made through the session come back through the observation, which rebuilds. At most one
 * sheet and one alert are up at a time.
 */
#include "QovVovividir/Prepare/Sources/DestinationsPanel.h"

#include <QLabel>
#include <QScrollArea>
#include <QMessageBox>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Layout/CardScroll.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Pieces/Destinations/DestinationSheet.h"
#include "QovVovividir/Prepare/Page/PrepareCard.h"
#include "QovVovividir/Prepare/Sources/DestinationsPanelRemoveAlert.h"
#include "QovVovividir/Prepare/Sources/DestinationsPanelRow.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 12;
constexpr int rowSpacing = 8;
constexpr int emptyHeight = 60;

}  // namespace

DestinationsPanel::DestinationsPanel(Studio::Rig& rig, QWidget* parent)
    : QWidget(parent),
      rig_(rig),
      rows_(new QVBoxLayout),
      empty_(sheetText(Theme::body(), Theme::secondaryText())),
      add_(new QovButton("Add a destination", {QovButtonStyle::Kind::secondary, 44, true})) {
  setObjectName("destinations");
  add_->setObjectName("destinations.add");
  add_->setSymbol("plus", false);
  // No id means a new destination; a row's change action passes its own id instead.
  connect(add_, &QAbstractButton::clicked, this, [this] { present(std::nullopt); });

  auto* content = new QWidget;
  auto* stack = new QVBoxLayout(content);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(rowSpacing);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(rowSpacing);
  stack->addLayout(rows_);
  empty_->setObjectName("destinations.empty");
  empty_->setText("No destination yet: Go live records on this computer only.");
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setWordWrap(true);
  empty_->setMinimumHeight(emptyHeight);
  // The rows' own layout comes first in the stack, so this line takes their place when there are
  // none, and the stretch keeps either at the top.
  stack->addWidget(empty_);
  stack->addStretch(1);

  auto* card = new PrepareCard(spacing, this);
  QVBoxLayout* column = card->column();
  column->addWidget(new WrappedText("Where the stream goes", Theme::panelTitle(), Theme::text()));
  column->addWidget(new WrappedText("Several can run at once, each with its own key.",
                                    Theme::body(), Theme::secondaryText()));
  column->addWidget(cardScroll(content), 1);
  column->addWidget(add_);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(card);

  // The rows hang on the list and on live; the key states are read by the rebuild alone.
  observations_.follow(
      rig_.main(),
      [this] {
        // Only the reading counts here; rebuild fetches both values again.
        rig_.session().destinations();
        rig_.session().isLive();
      },
      [this] { rebuild(); });
}

DestinationSheet* DestinationsPanel::sheet() const { return sheet_.data(); }

QMessageBox* DestinationsPanel::alert() const { return alert_.data(); }

void DestinationsPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Rebuilds asked for while the panel was hidden were skipped, so each showing starts from the
  // current list.
  rebuild();
}

void DestinationsPanel::rebuild() {
  if (!isVisible()) return;
  clearRows();
  const Studio::ServiceSession& session = rig_.session();
  const bool live = session.isLive();
  for (const Studio::SavedDestination& destination : session.destinations()) {
    auto* row = new DestinationsPanelRow(
        destination, session.hasKey(destination), live,
        {[this, id = destination.id] { test(id); }, [this, id = destination.id] { present(id); },
         [this, destination] { askToRemove(destination); }});
    rows_->addWidget(row);
    shown_.emplace(destination.id, row);
    // A new row starts with no test shown; this brings back "Testing…" or the last sentence for a
    // test begun on an earlier row.
    showTest(destination.id);
  }
  empty_->setVisible(shown_.empty());
}

void DestinationsPanel::clearRows() {
  // Deleting a widget also takes it out of its layout, so only the map is left to clear.
  for (const auto& [id, row] : shown_) delete row;
  shown_.clear();
}

void DestinationsPanel::test(const std::string& id) {
  // A second press while this destination's test runs is ignored; other ids can be tested
  // meanwhile.
  if (testing_.contains(id)) return;
  testing_.insert(id);
  said_.erase(id);
  showTest(id);
  // The session answers on the main queue, once the probe ends; the panel may be gone by then.
  rig_.session().test(id, [panel = QPointer<DestinationsPanel>(this), id](std::string sentence) {
    if (panel) panel->tested(id, QString::fromStdString(sentence));
  });
}

void DestinationsPanel::tested(const std::string& id, const QString& sentence) {
  said_[id] = sentence;
  testing_.erase(id);
  showTest(id);
}

void DestinationsPanel::showTest(const std::string& id) {
  const auto row = shown_.find(id);
  // The row may be gone, or the panel's rows not yet built; the state stays in the maps for the
  // next row with this id.
  if (row == shown_.end()) return;
  const auto said = said_.find(id);
  row->second->showTest(testing_.contains(id),
                        said != said_.end() ? std::optional<QString>(said->second) : std::nullopt);
}

void DestinationsPanel::present(std::optional<std::string> editing) {
  // The pointer is empty again once dismissSheet has cleared it or the sheet has been destroyed.
  if (sheet_) return;
  auto* sheet = new DestinationSheet(
      rig_, std::move(editing), [this] { dismissSheet(); }, {}, this);
  // Closed by other means than its own buttons, the sheet still goes.
  connect(sheet, &QDialog::finished, this, [this] { dismissSheet(); });
  sheet_ = sheet;
  sheet->open();
}

void DestinationsPanel::dismissSheet() {
  // Both the sheet's own callback and its finished signal lead here. Clearing sheet_ before the
  // sheet goes makes a second call return at once, and lets present open a new sheet while the old
  // one still waits for deletion.
  DestinationSheet* going = sheet_.data();
  if (going == nullptr) return;
  // The sheet asks from inside one of its own actions: it goes once that has returned.
  sheet_.clear();
  going->hide();
  going->deleteLater();
  // A key may have been stored or replaced.
  rebuild();
}

void DestinationsPanel::askToRemove(const Studio::SavedDestination& destination) {
  // One question at a time: a press on another row's trash does nothing until this box is deleted.
  if (alert_) return;
  QMessageBox* box = removeDestinationAlert(destination.name, *this);
  // The destination as it was when its trash was pressed: the list may change while the
  // question is up.
  connect(box, &QDialog::finished, this, [this, box, id = destination.id] {
    // Cancel, Escape and the window's close end in another role and leave the destination alone.
    if (box->buttonRole(box->clickedButton()) == QMessageBox::DestructiveRole) {
      rig_.session().remove(id);
    }
  });
  alert_ = box;
  box->open();
}

}  // namespace QovVovividir
