/*
 * A widget made with the rig, a stack editor and a name prefix, which holds the layer items last
 * given to setRows.
 */
#include "QovVovividir/Prepare/StackRows.h"

#include <utility>

#include "QovVovividir/Components/LayerRow.h"
#include "QovVovividir/Components/RenameDialog.h"
#include "QovVovividir/Components/ReorderList.h"
#include "Studio/Layers/StackEditor.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

QMessageBox* removeQuestion(const Studio::LayerItem&, const QString&,
                            std::function<void(const Studio::LayerItem&)>, QWidget&) {
  return nullptr;  // FRAME: the stack helper builds the question
}

// The prefix is taken by value and moved into the member, so the caller's string need not live on.
StackRows::StackRows(Studio::Rig& rig, Studio::StackEditor& editor, std::string prefix,
                     QWidget* parent)
    : QWidget(parent), rig_(rig), editor_(editor), prefix_(std::move(prefix)) {}

StackRows::~StackRows() = default;

// Replaces the whole list, it does not add to it: an empty vector leaves no rows.
void StackRows::setRows(std::vector<Studio::LayerItem> rows) { rows_ = std::move(rows); }

LayerRow* StackRows::row(const StreamBase::LayerID&) const { return nullptr; }

void StackRows::askRemove(const Studio::LayerItem&) {}

void StackRows::askRename(const Studio::LayerItem&) {}

}  // namespace QovVovividir
