/*
 * Offers undo and redo of one editor through two buttons and two shortcuts, all four calling the
 * editor directly. An observation copies what the history allows into two flags, and present
 * applies them to each button and its key together, so the two agree. A click or key updates
 * nothing here by itself; the new state arrives through the observation.
 */
#include "QovVovividir/Layers/List/StackUndo.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "Studio/Layers/StackEditor.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 8;
const QovButtonStyle look{QovButtonStyle::Kind::secondary, 32, false};

}  // namespace

StackUndo::StackUndo(Platform::MainQueue& main, Studio::StackEditor& editor,
                     const std::string& prefix, QWidget* parent)
    : QWidget(parent),
      editor_(editor),
      undo_(new QovButton("Undo", look, this)),
      redo_(new QovButton("Redo", look, this)),
      // Window-wide, but only while these buttons are shown: a shortcut answers only while its
      // widget is visible, and only while enabled, which follows the history.
      undoKey_(new QShortcut(QKeySequence::Undo, this)),
      redoKey_(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this)) {
  undo_->setObjectName(QString::fromStdString(prefix + ".undo"));
  redo_->setObjectName(QString::fromStdString(prefix + ".redo"));
  undo_->setSymbol("arrow.uturn.backward", false);
  redo_->setSymbol("arrow.uturn.forward", false);
  undoKey_->setContext(Qt::WindowShortcut);
  redoKey_->setContext(Qt::WindowShortcut);

  // As wide as the two buttons, wherever the owner puts them.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  row->addWidget(undo_, 0, Qt::AlignVCenter);
  row->addWidget(redo_, 0, Qt::AlignVCenter);

  connect(undo_, &QovButton::clicked, this, [this] { editor_.undo(); });
  connect(redo_, &QovButton::clicked, this, [this] { editor_.redo(); });
  connect(undoKey_, &QShortcut::activated, this, [this] { editor_.undo(); });
  connect(redoKey_, &QShortcut::activated, this, [this] { editor_.redo(); });

  // The first function only reads the editor into the flags, and the second only applies the flags
  // to the widgets.
  observations_.follow(
      main,
      [this] {
        canUndo_ = editor_.canUndo();
        canRedo_ = editor_.canRedo();
      },
      [this] { present(); });
}

// The observed functions capture this, so they are ended while the flags and widgets they use
// still exist.
StackUndo::~StackUndo() { observations_.endAll(); }

// With a single edit in the history, undoing it makes canUndo_ false and canRedo_ true: "Undo" and
// its key go off, "Redo" and its key come on.
void StackUndo::present() {
  undo_->setEnabled(canUndo_);
  redo_->setEnabled(canRedo_);
  undoKey_->setEnabled(canUndo_);
  redoKey_->setEnabled(canRedo_);
}

}  // namespace QovVovividir
