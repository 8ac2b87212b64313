#pragma once

#include <QWidget>

#include <string>

#include "QovVovividir/Kit/Marks/Observations.h"

namespace Platform {
class MainQueue;
}  // namespace Platform
namespace Studio {
class StackEditor;
}  // namespace Studio

class QShortcut;

namespace QovVovividir {

class QovButton;

// "Undo" and "Redo" of one stack's own history, 8 pt apart, each with its symbol, enabled while
// the history has a step that way, whoever made the edits. Ctrl+Z undoes and Ctrl+Shift+Z
// redoes anywhere in the window while the buttons are shown. Identifiers: the prefix, then
// ".undo" and ".redo". Main queue only; the editor outlives the buttons.
class StackUndo final : public QWidget {
 public:
  StackUndo(Platform::MainQueue& main, Studio::StackEditor& editor, const std::string& prefix,
            QWidget* parent = nullptr);
  ~StackUndo() override;

  QovButton& undoButton() const { return *undo_; }
  QovButton& redoButton() const { return *redo_; }

 private:
  // The buttons and their keys follow the history.
  void present();

  Studio::StackEditor& editor_;
  bool canUndo_ = false;
  bool canRedo_ = false;
  QovButton* undo_;
  QovButton* redo_;
  QShortcut* undoKey_;
  QShortcut* redoKey_;
  Observations observations_;
};

}  // namespace QovVovividir
