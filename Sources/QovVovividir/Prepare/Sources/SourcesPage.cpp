/*
 * Builds the page of sources and destinations and keeps the source list in step with the studio's
 * inputs. Observations of the inputs and of the rig's message call showList and showSaid; renaming
 * and removing go to the inputs, and the list follows from there. Rows are kept by input id and
 * reused, so an update changes a row's contents and place rather than the widget. The page also
 * holds which row is picked and the newest rename dialog, removal question and add sheet.
 */
#include "QovVovividir/Prepare/Sources/SourcesPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <set>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Layout/CardScroll.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/EditableRow.h"
#include "QovVovividir/Kit/Sheets/RenameDialog.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Pieces/SourceMarks/SourceIcon.h"
#include "QovVovividir/Prepare/AddSource/Sheet/AddSourceDialog.h"
#include "QovVovividir/Prepare/Page/PrepareCard.h"
#include "QovVovividir/Prepare/Page/PrepareHeading.h"
#include "QovVovividir/Prepare/Page/PreparePageLook.h"
#include "QovVovividir/Prepare/Sources/DestinationsPanel.h"
#include "QovVovividir/Prepare/Sources/HideBlackPicker.h"
#include "QovVovividir/Prepare/Sources/RemoveSourceAlert.h"
#include "QovVovividir/Prepare/Sources/SourcesPageRows.h"

namespace QovVovividir {

namespace {

using Kind = Studio::SavedInput::Kind;

constexpr int destinationsWidth = 420;
// The icon takes 0.8 of its frame, 22.4 of 28.
constexpr double iconSize = 0.8 * 28;
constexpr int iconFrame = 28;

// The kind's icon in the secondary text colour, centred in a frame of its own width.
QWidget* kindIcon(Kind kind) {
  auto* frame = new QWidget;
  frame->setFixedWidth(iconFrame);
  // Lets clicks on the icon fall through to what lies beneath it.
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* icon = new SourceIcon(mark(kind), iconSize, frame);
  icon->setSymbolColour(Theme::secondaryText());
  auto* centre = new QHBoxLayout(frame);
  centre->setContentsMargins(0, 0, 0, 0);
  centre->addWidget(icon, 0, Qt::AlignCenter);
  return frame;
}

bool hasNDI(const Studio::InputActions::List& inputs) {
  return std::any_of(inputs.begin(), inputs.end(),
                     [](const Studio::SavedInput& input) { return input.kind == Kind::ndi; });
}

}  // namespace

SourcesPage::SourcesPage(Studio::Rig& rig, PrepareChildren::Library library,
                         AddLayerSheet::Wizard wizard, QWidget* parent)
    : QWidget(parent), rig_(rig), library_(std::move(library)), wizard_(std::move(wizard)) {
  setObjectName(QStringLiteral("sources"));
  givePreparePageLook(*this);

  said_ = sheetText(Theme::body(), Theme::amber(), this);
  said_->setObjectName(QStringLiteral("sources.said"));
  said_->setWordWrap(true);
  said_->hide();

  auto* destinations = new DestinationsPanel(rig_, this);
  destinations->setFixedWidth(destinationsWidth);
  auto* beside = new QHBoxLayout;
  beside->setContentsMargins(0, 0, 0, 0);
  beside->setSpacing(16);
  // makeCard creates the list, the empty line and the black picker that showList works on, so it
  // has to run before the observations begin.
  beside->addWidget(makeCard(), 1);
  beside->addWidget(destinations, 0, Qt::AlignTop);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(32, 32, 32, 32);
  column->setSpacing(16);
  column->addWidget(new PrepareHeading(QStringLiteral("Sources and destinations"),
                                       QStringLiteral("Set up once. Adding a source never shows "
                                                      "it on the stream."),
                                       nullptr, this));
  column->addWidget(said_);
  column->addLayout(beside, 1);

  // showList does not read ndiAway() itself, but a change in it must refresh the rows as well.
  observations_.follow(
      rig_.main(),
      [this] {
        (void)rig_.inputs().all();
        (void)rig_.inputs().ndiAway();
      },
      [this] { showList(); });
  observations_.follow(
      rig_.main(), [this] { (void)rig_.said(); }, [this] { showSaid(); });
}

// Ends both observations while the page's widgets still exist, as their callbacks work on them.
SourcesPage::~SourcesPage() { observations_.endAll(); }

QWidget* SourcesPage::makeCard() {
  auto* card = new PrepareCard(8, this);
  QLabel* title = sheetText(Theme::panelTitle(), Theme::text(), card);
  title->setText(QStringLiteral("Sources"));

  auto* rows = new QWidget;
  list_ = new QVBoxLayout(rows);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(8);
  empty_ = sheetText(Theme::body(), Theme::secondaryText(), rows);
  empty_->setObjectName(QStringLiteral("sources.empty"));
  empty_->setText(QStringLiteral("No sources yet."));
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setMinimumHeight(60);
  // Shares the layout with the rows: showList inserts them from index 0, which keeps this line and
  // the stretch behind them.
  list_->addWidget(empty_);
  // Keeps the rows at the top of the area.
  list_->addStretch(1);

  QScrollArea* scroll = cardScroll(rows, card);
  scroll->setObjectName(QStringLiteral("sources.list"));

  hideBlack_ = new HideBlackPicker(rig_.main(), rig_.inputs(), card);
  hideBlack_->hide();

  add_ = new QovButton("Add source", {QovButtonStyle::Kind::secondary, 36, true}, card);
  add_->setObjectName(QStringLiteral("sources.add"));
  add_->setSymbol("plus", false);
  connect(add_, &QAbstractButton::clicked, this, [this] { openAddSource(); });

  QVBoxLayout* column = card->column();
  column->addWidget(title, 0, Qt::AlignLeft);
  column->addWidget(scroll, 1);
  column->addWidget(hideBlack_);
  column->addWidget(add_);
  return card;
}

// Works in three passes: every row leaves the layout, the listed ones go back in the list's order,
// and those no longer listed are dropped.
void SourcesPage::showList() {
  Studio::InputActions& inputs = rig_.inputs();
  const Studio::InputActions::List& all = inputs.all();
  const SourceAsks asks{[this](const Studio::SavedInput& input) { askRename(input); },
                        [this](const Studio::SavedInput& input) { askRemove(input); }};
  std::set<std::string> listed;
  // Leaving the layout neither hides nor deletes a row. With all of them out, the count from 0
  // gives the right places even when the order has changed, say from A, B to B, A.
  for (const auto& [id, row] : rows_) list_->removeWidget(row);
  int at = 0;
  for (const Studio::SavedInput& input : all) {
    // For a repeated id the first input wins; going on would update and insert the same widget
    // twice.
    if (!listed.insert(input.id).second) continue;
    EditableRow::Inputs shown =
        sourceRow(input, inputs, asks, picked_ == input.id, [this, id = input.id] { pick(id); });
    // A new id gets a null entry here, and the reference lets the branch below fill it in place.
    EditableRow*& row = rows_[input.id];
    if (row != nullptr) {
      row->setInputs(std::move(shown));
    } else {
      // The icon is made with the row and setInputs leaves it alone, so it shows the kind the
      // input had when its row was built.
      row = new EditableRow(std::move(shown), kindIcon(input.kind));
    }
    list_->insertWidget(at++, row);
  }
  for (auto each = rows_.begin(); each != rows_.end();) {
    if (listed.contains(each->first)) {
      ++each;
      continue;
    }
    // The row may be the one whose menu led here: it goes once control is back in the loop.
    each->second->hide();
    // Already out of the layout, the row would stay visible where it was until deletion, hence the
    // hiding first.
    each->second->deleteLater();
    // erase returns the next entry; stepping from the erased one would be invalid.
    each = rows_.erase(each);
  }
  // Forgets a picked source that has gone, so the id does not come back already picked.
  if (picked_ && !listed.contains(*picked_)) picked_.reset();
  empty_->setVisible(all.empty());
  // The delay concerns NDI pictures, so its picker shows only while at least one such input is
  // listed.
  hideBlack_->setVisible(hasNDI(all));
}

void SourcesPage::showSaid() {
  const std::optional<std::string>& said = rig_.said();
  said_->setText(said ? QString::fromStdString(*said) : QString());
  said_->setVisible(said.has_value());
}

void SourcesPage::pick(const std::string& id) {
  if (picked_ == id) return;
  // The id is copied before showList gives the rows new inputs, which may release the closure the
  // reference points into; it must not be used after that call.
  picked_ = id;
  showList();
}

void SourcesPage::askRename(const Studio::SavedInput& input) {
  // A request for another source replaces the dialog that is still open.
  if (renaming_) renaming_->dismiss();
  auto* dialog = new RenameDialog({"Rename source", input.name,
                                   [&inputs = rig_.inputs(), id = input.source()](
                                       const std::string& typed) { inputs.rename(id, typed); },
                                   "sources.rename"},
                                  this);
  renaming_ = dialog;
  dialog->open();
}

void SourcesPage::askRemove(const Studio::SavedInput& input) {
  if (removeAlert_) {
    // Another input, or the same again: only the newest question is answered.
    QObject::disconnect(removeAlert_, nullptr, this, nullptr);
    // Closing sends finished, which would run the old question's handler were it still connected.
    removeAlert_->close();
  }
  QMessageBox* box = removeSourceAlert(input.name, *this);
  QObject::connect(box, &QDialog::finished, this, [this, box, id = input.source()] {
    // Only the destructive button removes; every other way of closing the box leaves the source in
    // place.
    if (box->buttonRole(box->clickedButton()) == QMessageBox::DestructiveRole) {
      rig_.inputs().removeSource(id);
    }
  });
  removeAlert_ = box;
  box->open();
}

void SourcesPage::openAddSource() {
  // Without a wizard the button does nothing.
  if (!wizard_) return;
  // Every opening is a sheet of its own, starting from the wizard's first page.
  if (adding_) delete adding_.data();
  adding_ = AddSourceDialog::present(rig_, library_, wizard_, this);
}

}  // namespace QovVovividir
