/*
 * Puts an Undo and a Redo button on one widget and names both from the caller's prefix.
 */
#include "QovVovividir/Prepare/StackUndo.h"

#include <QShortcut>

#include "QovVovividir/Components/QovButton.h"
#include "Studio/Layers/StackEditor.h"

namespace QovVovividir {

// Both buttons have this widget as their parent, so Qt deletes them with it.
StackUndo::StackUndo(Platform::MainQueue&, Studio::StackEditor& editor, const std::string& prefix,
                     QWidget* parent)
    : QWidget(parent),
      editor_(editor),
      undo_(new QovButton("Undo", {QovButtonStyle::Kind::secondary, 32, false}, this)),
      redo_(new QovButton("Redo", {QovButtonStyle::Kind::secondary, 32, false}, this)),
      undoKey_(nullptr),
      redoKey_(nullptr) {
  // The prefix "stack" gives "stack.undo" and, below, "stack.redo".
  undo_->setObjectName(QString::fromStdString(prefix + ".undo"));  // FRAME: the stack helper
  redo_->setObjectName(QString::fromStdString(prefix + ".redo"));
}

StackUndo::~StackUndo() = default;

}  // namespace QovVovividir
