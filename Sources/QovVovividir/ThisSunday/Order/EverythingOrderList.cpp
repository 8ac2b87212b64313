/*
 * Keeps a column of part rows in step with the show, above a foot that sets the model's flag for
 * adding a part. The constructor gives present to the observations. On each run present walks the
 * parts in order, gets a row for each from rowFor, refreshes and places it, then deletes the rows
 * whose part is gone. Rows are remembered by part id, so a renamed or moved part keeps its widget.
 */
#include "QovVovividir/ThisSunday/Order/EverythingOrderList.h"

#include <QVBoxLayout>

#include <cstddef>
#include <string>
#include <unordered_set>

#include "QovVovividir/Kit/Pictures/SceneArt.h"
#include "QovVovividir/Kit/Rows/EditableRow.h"
#include "QovVovividir/Kit/Rows/ListFoot.h"
#include "QovVovividir/ThisSunday/Order/PartMenu.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 4;

}  // namespace

EverythingOrderList::EverythingOrderList(Studio::Rig& rig, ThisSundayModel& model, QWidget* parent)
    : QWidget(parent), rig_(rig), model_(model), rows_(new QVBoxLayout) {
  setObjectName(QStringLiteral("sunday.everything.order"));
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(spacing);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  column->addLayout(rows_);
  column->addWidget(new ListFoot({.title = "Add a part",
                                  .hint = std::nullopt,
                                  .identifier = "sunday.everything.part.add",
                                  .add = [this] { model_.addingPart.set(true); }},
                                 this));
  // The rows are made as they are read: the show, the parts' summaries and the catalogue's names
  // behind them.
  observations_.follow(rig_.main(), [this] { present(); });
}

void EverythingOrderList::present() {
  const auto& parts = rig_.runner().controller().state().scenes.setup.scenes;
  // The ids met in this pass; a remembered row whose id is not among them is deleted at the end.
  std::unordered_set<StreamBase::SceneID> kept;
  for (std::size_t index = 0; index < parts.size(); ++index) {
    const SceneCore::Scene& part = parts[index];
    kept.insert(part.id);
    EditableRow* row = rowFor(part);
    row->setInputs({.name = part.name,
                    .status = std::to_string(rig_.sunday().summary(part).onScreen()) + " on screen",
                    .height = rowHeight,
                    .menu = PartMenu::items(part, static_cast<int>(index), rig_, model_),
                    .identifier = "sunday.everything.part." + std::to_string(index + 1)});
    // Removing and inserting again serves new and moved rows alike, since removing a widget the
    // layout does not hold does nothing. Going from A, B, C to C, A, B puts C at 0, A at 1 and B
    // at 2, and rows of removed parts are pushed behind these until they are deleted.
    rows_->removeWidget(row);
    rows_->insertWidget(static_cast<int>(index), row);
  }
  std::erase_if(made_, [&kept](const auto& each) {
    if (kept.contains(each.first)) return false;
    // Deleting the widget also takes it out of the layout, and returning true drops the entry that
    // pointed to it.
    delete each.second.second;
    return true;
  });
}

// A row keeps its picture: a part whose type changed gets a new row.
EditableRow* EverythingOrderList::rowFor(const SceneCore::Scene& scene) {
  auto found = made_.find(scene.id);
  if (found != made_.end()) {
    if (found->second.first == scene.type) return found->second.second;
    // The map still points to the deleted row until the assignment below replaces the entry.
    delete found->second.second;
  }
  auto* row = new EditableRow({}, new SceneArtView(scene.type, artSide), this);
  made_[scene.id] = {scene.type, row};
  return row;
}

}  // namespace QovVovividir
