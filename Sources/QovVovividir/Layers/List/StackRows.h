#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "QovVovividir/Kit/Sheets/RenameDialog.h"
#include "Studio/Layers/LayerItem.h"

namespace Studio {
class Rig;
class StackEditor;
}  // namespace Studio

namespace QovVovividir {

class ReorderList;
class LayerRow;

// The question before a layer is removed: "Remove " the layer's name "?" over "Undo brings it
// back.", with "Remove" (the destructive choice) and "Cancel" (what Escape and the window's
// close choose), window-modal over `over`'s window and deleted once closed. "Remove" hands
// `remove` the item as it was asked about: the owner acts by its id, so a layer gone meanwhile
// is refused by the stack, not removed twice. Opened here; the owner keeps the pointer while it
// needs to know the question is up. `identifier` names the box; its buttons add ".remove" and
// ".cancel".
QMessageBox* removeQuestion(const Studio::LayerItem& item, const QString& identifier,
                            std::function<void(const Studio::LayerItem&)> remove, QWidget& over);

// The row of the editor's primary selected layer among `rows`; none when no layer is selected
// or no row shows it (the selection may name a layer the rows no longer hold).
std::optional<Studio::LayerItem> selectedItem(const std::vector<Studio::LayerItem>& rows,
                                              const Studio::StackEditor& editor);

// The layers of one stack as a list of layer rows, top layer first, 8 pt apart: a row is
// selected, dragged to a new place, renamed and removed, each one call on the stack's editor,
// whose refusal the studio says. The list holds no copy of the stack: its owner hands it the
// editor's rows afresh at every change (`setRows`), and the rows are changed in place, made and
// dropped only as layers come and go. Every identifier of a row begins with the prefix, "." and
// the layer's id. Main queue only; the rig and the editor outlive the list.
class StackRows final : public QWidget {
 public:
  StackRows(Studio::Rig& rig, Studio::StackEditor& editor, std::string prefix,
            QWidget* parent = nullptr);
  ~StackRows() override;

  // The rows to show, in their order, as the editor gave them; the editor's primary selection
  // is read again with them.
  void setRows(std::vector<Studio::LayerItem> rows);
  const std::vector<Studio::LayerItem>& rows() const { return rows_; }

  ReorderList& list() const { return *list_; }
  // The row of that layer; none when it is not shown.
  LayerRow* row(const StreamBase::LayerID& layer) const;
  // The open questions: the removal waiting for its answer, the rename being typed.
  QMessageBox* removeAlert() const { return removing_; }
  RenameDialog* renameDialog() const { return renaming_; }

 private:
  void askRemove(const Studio::LayerItem& item);
  void askRename(const Studio::LayerItem& item);

  // A new row for that layer, acting on the editor.
  LayerRow* makeRow(const Studio::LayerItem& item, bool selected);

  Studio::Rig& rig_;
  Studio::StackEditor& editor_;
  const std::string prefix_;
  ReorderList* list_ = nullptr;
  std::vector<Studio::LayerItem> rows_;
  std::unordered_map<StreamBase::LayerID, LayerRow*> made_;
  // The rows' ids in shown order: what a drop's slot counts in.
  std::vector<StreamBase::LayerID> ids_;
  QPointer<QMessageBox> removing_;
  QPointer<RenameDialog> renaming_;
};

}  // namespace QovVovividir
