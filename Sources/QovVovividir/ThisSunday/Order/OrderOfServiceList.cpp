/*
 * Shows the service's parts as a reorderable column of rows, with buttons and a note for the
 * selected part below it, and turns clicks, drags and keys into edits. Data comes in through
 * present(), which refreshes the rows and then the selected part's controls. Edits go out to the
 * rig's Sunday actions, choices and questions to the model; the rows themselves wait for the next
 * present(). Between two calls parts_, rows_ and selected_ hold what was last shown, and the
 * buttons, drops and keys work from that.
 */
#include "QovVovividir/ThisSunday/Order/OrderOfServiceList.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Layout/CardScroll.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Pictures/SceneArt.h"
#include "QovVovividir/Kit/Reorder/ReorderList.h"
#include "QovVovividir/Kit/Rows/EditableRow.h"
#include "QovVovividir/Kit/Rows/ListFoot.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/ThisSunday/Order/NoteField.h"
#include "QovVovividir/ThisSunday/Order/PartMenu.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

namespace {

constexpr int rowHeight = 44;
constexpr int rowSpacing = 4;
constexpr double artSide = 26;

QovButton* selectedButton(const char* title, const char* identifier, QWidget* parent) {
  auto* button = new QovButton(title, {QovButtonStyle::Kind::secondary, 28, true}, parent);
  button->setObjectName(QString::fromUtf8(identifier));
  return button;
}

}  // namespace

OrderOfServiceList::OrderOfServiceList(Studio::Rig& rig, ThisSundayModel& model, QWidget* parent)
    : PrepareCard(8, parent), rig_(rig), model_(model) {
  setObjectName(QStringLiteral("sunday.parts"));
  // It takes the keyboard (a click on it or a row), but draws no ring of its own.
  setFocusPolicy(Qt::StrongFocus);

  auto* header = new QWidget(this);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(0, 0, 0, 0);
  headerRow->setSpacing(8);
  headerRow->addWidget(
      new OneLineText(QStringLiteral("Your service, top to bottom"),
                      Theme::font(16, Theme::Weight::semibold), Theme::text(), 1, header),
      1);
  count_ = new OneLineText(QString(), Theme::font(12, Theme::Weight::regular),
                           Theme::secondaryText(), 1, header);
  count_->setObjectName(QStringLiteral("sunday.parts.count"));
  headerRow->addWidget(count_);

  // The list knows its rows by LayerID while parts have a SceneID; both carry the same raw value,
  // which is how drop() finds the part again.
  list_ = new ReorderList(QStringLiteral("sunday.parts"), rowSpacing,
                          [this](const StreamBase::LayerID& id, int slot) { drop(id, slot); });
  scroll_ = cardScroll(list_, this);
  scroll_->setObjectName(QStringLiteral("sunday.parts.scroll"));
  // The arrows belong to the parts, not to scrolling: a click on a row leaves the keyboard with
  // the row or this panel, and the keys a row passes on are taken on their way through here.
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->installEventFilter(this);

  auto* foot = new ListFoot({"Add a part", "Drag, or Alt+\u2191 Alt+\u2193", "sunday.part.add",
                             [&model = model_] { model.addingPart.set(true); }},
                            this);

  selectedControls_ = new QWidget(this);
  auto* controls = new QVBoxLayout(selectedControls_);
  controls->setContentsMargins(0, 0, 0, 0);
  controls->setSpacing(8);
  QovButton* rename = selectedButton("Rename", "sunday.detail.rename", selectedControls_);
  QovButton* duplicate = selectedButton("Duplicate", "sunday.detail.duplicate", selectedControls_);
  QovButton* remove = selectedButton("Remove\u2026", "sunday.detail.remove", selectedControls_);
  connect(rename, &QAbstractButton::clicked, this, [this] {
    if (selected_) model_.renaming.set(*selected_);
  });
  connect(duplicate, &QAbstractButton::clicked, this, [this] {
    if (!selected_) return;
    // Copied first, since a change to the show leads to present(), which overwrites selected_.
    // When duplicate() gives no id, the part itself stays chosen.
    const StreamBase::SceneID part = *selected_;
    model_.part.set(rig_.sunday().duplicate(part).value_or(part));
  });
  connect(remove, &QAbstractButton::clicked, this, [this] {
    if (selected_) model_.removing.set(*selected_);
  });
  controls->addWidget(rename);
  controls->addWidget(duplicate);
  controls->addWidget(remove);
  selectedControls_->hide();

  QVBoxLayout* column = this->column();
  column->addWidget(header);
  column->addWidget(scroll_, 1);
  column->addWidget(foot);
  column->addWidget(selectedControls_);
}

// The scroll area is a child widget, deleted only in the QWidget base's destructor, when this
// class's members are already gone; its last events must not come through the filter.
OrderOfServiceList::~OrderOfServiceList() { scroll_->removeEventFilter(this); }

// The sound line is taken to be the summary's last one and its wording is compared exactly, so the
// word used where summaries are made must stay the same as here. A summary without lines falls
// through to the count; three lines on screen read "3 on screen".
OrderOfServiceList::Part OrderOfServiceList::described(const SceneCore::Scene& scene,
                                                       const Studio::PartSummary& summary) {
  if (!summary.lines.empty() && summary.lines.back().detail == "Nothing") {
    return {scene, "No sound", true};
  }
  return {scene, std::to_string(summary.onScreen()) + " on screen", false};
}

// Taking the part out first moves those after it up by one. From position 1, slot 3 gives 2 and
// slot 0 gives 0, while slots 1 and 2, the gaps on either side of the part, both give 1, its own
// place.
int OrderOfServiceList::targetIndex(int position, int slot) {
  return position < slot ? slot - 1 : slot;
}

EditableRow* OrderOfServiceList::row(int position) const {
  if (position < 0 || position >= rowCount()) return nullptr;
  return rows_[static_cast<std::size_t>(position)];
}

void OrderOfServiceList::present(const std::vector<Part>& parts,
                                 const std::optional<StreamBase::SceneID>& selected) {
  parts_ = parts;
  selected_ = selected;
  count_->setText(QString::number(parts.size()) + QStringLiteral(" parts"));

  std::vector<EditableRow*> rows;
  std::vector<ReorderList::Row> listed;
  rows.reserve(parts.size());
  for (std::size_t index = 0; index < parts.size(); ++index) {
    const Part& part = parts[index];
    // A copy of the id goes into the row's closure, because the parts belong to the caller and may
    // be replaced before the row is clicked.
    const StreamBase::SceneID id = part.scene.id;
    EditableRow* row = rowFor(part.scene);
    // Set at each call, for rows already in the list too: a new name, status, place or selection
    // shows without the list being given its rows again. The menu gets the place from 0, the
    // identifier from 1.
    row->setInputs({.name = part.scene.name,
                    .status = part.status,
                    .warn = part.warn,
                    .selected = selected == id,
                    .height = rowHeight,
                    .handle = StreamBase::LayerID(id.rawValue),
                    .menu = PartMenu::items(part.scene, static_cast<int>(index), rig_, model_),
                    .identifier = "sunday.part." + std::to_string(index + 1),
                    .select = [&model = model_, id] { model.part.set(id); }});
    rows.push_back(row);
    listed.push_back({StreamBase::LayerID(id.rawValue), row});
  }
  // Compared by pointer and order, before rows is moved away. An added, removed, moved or retyped
  // part makes a difference; a rename does not, and the list keeps its rows as they are.
  const bool sameRows = rows == rows_;
  rows_ = std::move(rows);
  if (!sameRows) {
    // The rows of parts that left are forgotten here, so a part that comes back under its old id
    // gets a new row and not the old pointer.
    std::unordered_set<StreamBase::SceneID> kept;
    for (const Part& part : parts) kept.insert(part.scene.id);
    std::erase_if(made_, [&kept](const auto& each) { return !kept.contains(each.first); });
    list_->setRows(std::move(listed));
  }
  showSelected(selected);
}

// A row keeps its illustration: a part whose type changed gets a new row.
EditableRow* OrderOfServiceList::rowFor(const SceneCore::Scene& scene) {
  auto found = made_.find(scene.id);
  if (found != made_.end() && found->second.first == scene.type) return found->second.second;
  auto* row = new EditableRow({}, new SceneArtView(scene.type, artSide));
  made_[scene.id] = {scene.type, row};
  return row;
}

// One note field is made on the first selection and then given each next part. It is deleted, not
// hidden, when nothing is selected, and the pointer cleared so that note() gives none and a later
// selection makes a new one.
void OrderOfServiceList::showSelected(const std::optional<StreamBase::SceneID>& selected) {
  if (!selected) {
    delete note_;
    note_ = nullptr;
    selectedControls_->hide();
    return;
  }
  if (note_ == nullptr) {
    note_ = new NoteField(rig_, *selected, selectedControls_);
    selectedControls_->layout()->addWidget(note_);
  } else {
    note_->setPart(*selected);
  }
  selectedControls_->show();
}

void OrderOfServiceList::drop(const StreamBase::LayerID& id, int slot) {
  const auto found = std::find_if(parts_.begin(), parts_.end(), [&](const Part& part) {
    return part.scene.id.rawValue == id.rawValue;
  });
  if (found == parts_.end()) return;
  const int position = static_cast<int>(found - parts_.begin());
  rig_.sunday().move(found->scene.id, targetIndex(position, slot));
}

void OrderOfServiceList::keyPressEvent(QKeyEvent* event) {
  if (keys(*event)) {
    event->accept();
    return;
  }
  PrepareCard::keyPressEvent(event);
}

// A row passes on the keys it does not take; they are caught here before the scroll area would
// scroll with them.
bool OrderOfServiceList::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_ && event->type() == QEvent::KeyPress &&
      keys(*static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return PrepareCard::eventFilter(watched, event);
}

// True means the key is taken, even when it changed nothing. Without a selected part that is among
// those shown, the four keys go on to others.
bool OrderOfServiceList::keys(const QKeyEvent& press) {
  const int key = press.key();
  if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Delete &&
      key != Qt::Key_Backspace) {
    return false;
  }
  if (!selected_) return false;
  const auto found = std::find_if(parts_.begin(), parts_.end(),
                                  [&](const Part& part) { return part.scene.id == *selected_; });
  if (found == parts_.end()) return false;
  // A key held down acts once: its repeats are taken and do nothing.
  if (press.isAutoRepeat()) return true;
  const int position = static_cast<int>(found - parts_.begin());
  const int last = static_cast<int>(parts_.size()) - 1;
  const bool alt = press.modifiers().testFlag(Qt::AltModifier);
  const StreamBase::SceneID id = found->scene.id;
  Studio::SundayActions& sunday = rig_.sunday();
  switch (key) {
    case Qt::Key_Up:
      if (alt) {
        sunday.move(id, std::max(position - 1, 0));
      } else {
        // Held at the ends: at position 0 Up gives max(-1, 0) = 0, and with five parts Down at 4
        // gives min(5, 4) = 4, so the same part is chosen again.
        model_.part.set(parts_[static_cast<std::size_t>(std::max(position - 1, 0))].scene.id);
      }
      break;
    case Qt::Key_Down:
      if (alt) {
        sunday.move(id, position + 1);
      } else {
        model_.part.set(parts_[static_cast<std::size_t>(std::min(position + 1, last))].scene.id);
      }
      break;
    default:
      model_.removing.set(id);
      break;
  }
  return true;
}

}  // namespace QovVovividir
