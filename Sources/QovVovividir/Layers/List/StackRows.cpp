/*
 * Keeps a list of layer rows in step with the items its owner hands in, and turns what the user
 * does with a row into calls on the stack's editor. made_ finds the widget of a layer and ids_
 * holds the order shown; setRows brings both up to date together. Removing and renaming ask first,
 * and the list tracks the newest question of each sort through a guarded pointer. An edit does not
 * change the rows here: they follow when the owner calls setRows again.
 */
#include "QovVovividir/Layers/List/StackRows.h"

#include <QFontMetricsF>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <utility>

#include "QovVovividir/Kit/Reorder/ReorderList.h"
#include "QovVovividir/Kit/Sheets/RemoveAlert.h"
#include "QovVovividir/Kit/Sheets/RenameDialog.h"
#include "QovVovividir/Kit/Text/FittedLine.h"
#include "QovVovividir/Layers/List/LayerRow.h"
#include "Studio/Layers/StackEditor.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 8;
// The most of a line a layer's name takes in the question, so that "Remove" and "?" stay.
constexpr double nameShare = 320;

QString removeTitle(const std::string& name, const QFont& font) {
  const QString shown = QFontMetricsF(font).elidedText(lineText(QString::fromStdString(name)),
                                                       Qt::ElideRight, nameShare);
  return QStringLiteral("Remove ") + shown + QStringLiteral("?");
}

}  // namespace

QMessageBox* removeQuestion(const Studio::LayerItem& item, const QString& identifier,
                            std::function<void(const Studio::LayerItem&)> remove, QWidget& over) {
  QMessageBox* box = removeAlert(
      {identifier, [name = item.name](const QFont& font) { return removeTitle(name, font); },
       QStringLiteral("Undo brings it back."), QMessageBox::DestructiveRole, false},
      over);
  // The handler holds its own copy of the item, so the answer concerns the layer that was asked
  // about even if the rows have changed since. The box is also the connection's context, so the
  // handler lasts as long as the box does.
  QObject::connect(box, &QDialog::finished, box, [box, item, remove = std::move(remove)] {
    // The role of the clicked button decides, so any ending other than "Remove" leaves the layer
    // alone.
    if (box->buttonRole(box->clickedButton()) == QMessageBox::DestructiveRole && remove) {
      remove(item);
    }
  });
  box->open();
  return box;
}

std::optional<Studio::LayerItem> selectedItem(const std::vector<Studio::LayerItem>& rows,
                                              const Studio::StackEditor& editor) {
  const std::optional<StreamBase::LayerID> selected = editor.selected();
  if (!selected) return std::nullopt;
  const auto found = std::find_if(
      rows.begin(), rows.end(), [&](const Studio::LayerItem& row) { return row.id == *selected; });
  if (found == rows.end()) return std::nullopt;
  // Returned as a copy, which stays valid when the rows are replaced.
  return *found;
}

// The move handler reads ids_ at the time of the drop, so a slot is counted in the order last
// given to the list.
StackRows::StackRows(Studio::Rig& rig, Studio::StackEditor& editor, std::string prefix,
                     QWidget* parent)
    : QWidget(parent),
      rig_(rig),
      editor_(editor),
      prefix_(std::move(prefix)),
      list_(new ReorderList(
          QStringLiteral("layers.list"), spacing,
          [this](const StreamBase::LayerID& id, int slot) { editor_.move(id, slot, ids_); })) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(list_);
  list_->setAutoFillBackground(false);
}

// Members are destroyed before child widgets, so a finished signal sent during that teardown would
// otherwise reach a handler that reads a removing_ already gone.
StackRows::~StackRows() {
  // A question still open goes with the list; it no longer reports to it.
  if (removing_) QObject::disconnect(removing_, nullptr, this, nullptr);
}

// Rows are kept by layer: a layer still listed keeps its row, which takes its new item in
// place; the list is given its rows again only when layers came, went or changed places.
void StackRows::setRows(std::vector<Studio::LayerItem> rows) {
  rows_ = std::move(rows);
  const std::optional<StreamBase::LayerID> selected = editor_.selected();
  std::vector<StreamBase::LayerID> ids;
  ids.reserve(rows_.size());
  std::vector<ReorderList::Row> listed;
  listed.reserve(rows_.size());
  for (const Studio::LayerItem& item : rows_) {
    const bool chosen = selected == item.id;
    // A layer not seen before gets a null entry here, which the reference then fills with its new
    // row. Ids must be unique within the items, as a repeated one would share a single widget.
    LayerRow*& row = made_[item.id];
    if (row != nullptr) {
      row->setInputs({item, std::nullopt, chosen, false});
    } else {
      row = makeRow(item, chosen);
    }
    ids.push_back(item.id);
    listed.push_back({item.id, row});
  }
  // The rows kept have already taken their new items above, so the same ids in the same order
  // leave nothing to do.
  if (ids == ids_ && made_.size() == ids.size()) return;
  const std::unordered_set<StreamBase::LayerID> kept(ids.begin(), ids.end());
  // When A, B, C becomes A, C, the entry of B goes and A and C keep their widgets. This erases
  // only the pointer, so that row() no longer finds it; it does not delete the widget.
  std::erase_if(made_, [&kept](const auto& each) { return !kept.contains(each.first); });
  // Stored before the list gets its rows, so that a drop on the new rows is counted in the new
  // order.
  ids_ = std::move(ids);
  list_->setRows(std::move(listed));
}

LayerRow* StackRows::makeRow(const Studio::LayerItem& item, bool selected) {
  LayerRow::Owner owner;
  owner.onRemove = [this](const Studio::LayerItem& asked) { askRemove(asked); };
  owner.onRename = [this](const Studio::LayerItem& named) { askRename(named); };
  owner.target = &editor_;
  // Holds the editor and the id, not the list or the item, so it keeps asking for the same layer
  // after the row takes a new item.
  owner.thumbnail = [&editor = editor_, id = item.id](std::int64_t width, std::int64_t height,
                                                      PolledPicture::Done done) {
    editor.thumbnail(id, width, height, std::move(done));
  };
  owner.idPrefix = prefix_ + "." + item.id.rawValue;
  return new LayerRow(rig_, {item, std::nullopt, selected, false}, std::move(owner));
}

LayerRow* StackRows::row(const StreamBase::LayerID& layer) const {
  const auto found = made_.find(layer);
  return found == made_.end() ? nullptr : found->second;
}

void StackRows::askRemove(const Studio::LayerItem& item) {
  // One question at a time: an earlier one closes unanswered, which removes nothing.
  if (removing_) removing_->close();
  QMessageBox* box = removeQuestion(
      item, QString::fromStdString(prefix_ + ".removequestion"),
      [&editor = editor_](const Studio::LayerItem& gone) { editor.remove(gone.id); }, *this);
  // The comparison keeps a late finish of an earlier box from clearing the pointer to a newer one.
  QObject::connect(box, &QDialog::finished, this, [this, box] {
    if (removing_ == box) removing_ = nullptr;
  });
  removing_ = box;
}

// An earlier rename is dismissed first, so one dialog is tracked at a time. The typed name goes to
// the editor under the id captured here, whatever row is selected by then.
void StackRows::askRename(const Studio::LayerItem& item) {
  if (renaming_) renaming_->dismiss();
  auto* dialog = new RenameDialog(
      {"Rename layer", item.name,
       [&editor = editor_, id = item.id](const std::string& typed) { editor.rename(id, typed); },
       prefix_ + ".rename"},
      this);
  renaming_ = dialog;
  dialog->open();
}

}  // namespace QovVovividir
