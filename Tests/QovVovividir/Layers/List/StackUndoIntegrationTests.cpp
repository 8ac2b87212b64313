// A stack's Undo and Redo over a scene's real editor: the buttons follow the stack's own
// history whoever edits it, and the window's keys step through it while the buttons are shown.
#include <gtest/gtest.h>

#include <QTest>

#include <memory>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Layers/List/StackFixture.h"
#include "QovVovividir/Layers/List/StackUndo.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::QovButton;
using QovVovividir::StackUndo;
using StackFixtures::LayerID;

// Shows the Undo and Redo buttons without a list of rows, so edits are made straight on the
// sermon's editor and reach the buttons through its history.
class StackUndoTest : public StackFixtures::StackTest {
 protected:
  void SetUp() override {
    StackTest::SetUp();
    editor = editorOf("sermon");
    undo = &place(new StackUndo(main, *editor, "scenes"));
    window.activateWindow();
    // Qt delivers shortcuts to the active window, so the key tests need this. A failed assertion
    // in `SetUp` keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  bool sideSeen() const {
    for (const SceneCore::Layer& each : editor->layers()) {
      if (each.id == LayerID("sermon-side")) return each.visible;
    }
    // A bare false would read as a hidden layer, so a missing one is reported as a failure of its
    // own.
    ADD_FAILURE() << "no sermon-side";
    return false;
  }
  // Sends the keys to the window, not to a button, so they have to arrive as the window's
  // shortcuts.
  void press(QKeyCombination keys) {
    QTest::keyClick(&window, keys.key(), keys.keyboardModifiers());
    settleAll();
  }
  QovButton* button(const char* name) const { return found<QovButton>(name); }

  std::shared_ptr<Studio::StackEditor> editor;
  StackUndo* undo = nullptr;
};

TEST_F(StackUndoTest, TheButtonsShowTheirSymbolsAndFollowTheHistory) {
  QovButton* undoButton = button("scenes.undo");
  QovButton* redoButton = button("scenes.redo");
  ASSERT_NE(undoButton, nullptr);
  ASSERT_NE(redoButton, nullptr);
  EXPECT_EQ(undoButton, &undo->undoButton());
  EXPECT_EQ(undoButton->text(), "Undo");
  EXPECT_EQ(undoButton->symbol(), "arrow.uturn.backward");
  EXPECT_EQ(redoButton->text(), "Redo");
  EXPECT_EQ(redoButton->symbol(), "arrow.uturn.forward");
  EXPECT_EQ(undoButton->height(), 32);
  // `QRect::right()` is left plus width minus 1, hence the extra 1. With Undo at 0 and 90 wide,
  // right is 89; Redo at 98 gives 98 - 89 - 1 = 8.
  EXPECT_EQ(redoButton->geometry().left() - undoButton->geometry().right() - 1, 8);
  EXPECT_EQ(undoButton->geometry().center().y(), redoButton->geometry().center().y());
  EXPECT_FALSE(undoButton->isEnabled()) << "no edits yet";
  EXPECT_FALSE(redoButton->isEnabled());
  ViewTests::saveGrab(*undo, "Scenes", "stack-undo-disabled");

  // An edit made elsewhere (the placement overlay, the live window) enables Undo too.
  editor->eye(LayerID("sermon-side"), false);
  settleAll();
  EXPECT_TRUE(undoButton->isEnabled());
  EXPECT_FALSE(redoButton->isEnabled());
  ViewTests::saveGrab(*undo, "Scenes", "stack-undo-enabled");

  // `click` also asserts that the button is enabled before pressing it.
  click("scenes.undo");
  EXPECT_TRUE(sideSeen());
  EXPECT_FALSE(undoButton->isEnabled());
  EXPECT_TRUE(redoButton->isEnabled());
  click("scenes.redo");
  EXPECT_FALSE(sideSeen());
  EXPECT_TRUE(undoButton->isEnabled());
  EXPECT_FALSE(redoButton->isEnabled());
}

TEST_F(StackUndoTest, CtrlZUndoesAndCtrlShiftZRedoes) {
  QovButton* redo = button("scenes.redo");
  ASSERT_NE(redo, nullptr);
  press(Qt::CTRL | Qt::Key_Z);
  EXPECT_EQ(rig->said(), std::nullopt) << "with nothing to undo the key does nothing";

  editor->eye(LayerID("sermon-side"), false);
  settleAll();
  ASSERT_FALSE(sideSeen());
  press(Qt::CTRL | Qt::Key_Z);
  EXPECT_TRUE(sideSeen());
  EXPECT_TRUE(redo->isEnabled());
  press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
  EXPECT_FALSE(sideSeen());
  EXPECT_FALSE(redo->isEnabled());
  EXPECT_EQ(rig->said(), std::nullopt);

  // Hidden, the buttons leave the keys to the rest of the window.
  undo->hide();
  settleAll();
  press(Qt::CTRL | Qt::Key_Z);
  // The redo above left the side camera hidden with an edit to undo, so a key that still worked
  // would show it again.
  EXPECT_FALSE(sideSeen());
  undo->show();
  settleAll();
  // The same key now works, which shows that the history was there all along and hiding the
  // buttons had merely switched the keys off.
  press(Qt::CTRL | Qt::Key_Z);
  EXPECT_TRUE(sideSeen());
}

}  // namespace
