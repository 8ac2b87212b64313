// The layer-stack rows over a scene's real editor: rows kept in place, the drag reordering, the
// selection, and the remove and rename questions, also when the stack changes under them.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Reorder/ReorderList.h"
#include "QovVovividir/Kit/Rows/RowMenu.h"
#include "QovVovividir/Kit/Sheets/RenameDialog.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Layers/List/LayerRow.h"
#include "QovVovividir/Layers/List/LayersFixture.h"
#include "QovVovividir/Layers/List/StackFixture.h"
#include "QovVovividir/Layers/List/StackRows.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::LayerRow;
using QovVovividir::StackRows;
using StackFixtures::LayerID;

// Tests call `showRows` first, because the other helpers read through `editor` or `rows`, which
// are null until then. The helpers look at the stack from two sides: `shownIDs` and `selectedRows`
// read the widgets, while `item` and the fixture's `rowIDs` read the editor. Comparing the two
// shows whether an edit reached both.
class StackRowsTest : public StackFixtures::StackTest {
 protected:
  // The welcome scene's rows in the window, handed the editor's rows at every change.
  StackRows& showRows(const std::string& scene = "welcome") {
    // Kept in a member because the rows are built on a reference to this editor, and tests still
    // read it after deleting the rows.
    editor = editorOf(scene);
    rows = new StackRows(*rig, *editor, "scene.layer");
    // The first function reads the editor into `items`, the second hands them to the widget. Both
    // go through the members, so `following.endAll()` has to come before `rows` is deleted.
    following.follow(
        main, [this] { items = rowsOf(*editor); }, [this] { rows->setRows(items); });
    return place(rows);
  }

  // The order on screen, taken from the list widget and not from the editor.
  std::vector<std::string> shownIDs() const {
    std::vector<std::string> ids;
    for (const auto& row : rows->list().rows()) ids.push_back(row.id.rawValue);
    return ids;
  }
  // Reads the editor afresh instead of using `items`, so the answer also holds once the following
  // has ended or the rows are gone. It is empty when no layer has that id.
  std::optional<Studio::LayerItem> item(const std::string& id) const {
    for (const Studio::LayerItem& each : rowsOf(*editor)) {
      if (each.id.rawValue == id) return each;
    }
    return std::nullopt;
  }
  // The rows marked selected, by layer id.
  std::vector<std::string> selectedRows() const {
    std::vector<std::string> ids;
    for (const auto& row : rows->list().rows()) {
      // A row whose widget is not a `LayerRow` is left out, not reported.
      const auto* shown = dynamic_cast<const LayerRow*>(row.widget);
      if (shown != nullptr && shown->inputs().selected) ids.push_back(row.id.rawValue);
    }
    return ids;
  }
  QRectF frameOf(const std::string& id) const {
    return rows->list().state().frames().at(LayerID(id));
  }
  // The `ASSERT_` macros need a function returning void, so a missing handle is reported here and
  // null is returned; the caller must assert on the result before dragging.
  std::unique_ptr<LayersFixtures::Grip> grip(const std::string& id) const {
    auto* handle = found<QWidget>(QString::fromStdString("scene.layer." + id + ".handle"));
    EXPECT_NE(handle, nullptr) << id;
    if (handle == nullptr) return nullptr;
    return std::make_unique<LayersFixtures::Grip>(*handle, rows->list());
  }

  // Clicks the row's own remove button and returns while the question is still open, so a test can
  // change the stack underneath it. The box goes when the rows are deleted; callers must not
  // delete it.
  QMessageBox* askRemove(const std::string& id) {
    auto* remove = found<QAbstractButton>(QString::fromStdString("scene.layer." + id + ".remove"));
    EXPECT_NE(remove, nullptr) << id;
    if (remove == nullptr) return nullptr;
    QTest::mouseClick(remove, Qt::LeftButton, {}, remove->rect().center());
    settleAll();
    return rows->removeAlert();
  }
  // Triggers the menu's action directly, without opening the menu. If no action reads "Rename",
  // nothing is triggered, so callers check the returned dialog for null.
  QovVovividir::RenameDialog* askRename(const std::string& id) {
    LayerRow* row = rows->row(LayerID(id));
    EXPECT_NE(row, nullptr) << id;
    if (row == nullptr) return nullptr;
    for (QAction* action : row->menu().actions()) {
      if (action->text() == "Rename") action->trigger();
    }
    settleAll();
    return rows->renameDialog();
  }

  // The sheet's title: the first line it shows.
  static QString titleOf(const QWidget& sheet) {
    // Looks at direct children alone, so a line nested deeper is not found. The title is empty
    // when there is none.
    for (QObject* each : sheet.children()) {
      if (auto* line = dynamic_cast<QovVovividir::OneLineText*>(each)) return line->text();
    }
    return {};
  }

  std::shared_ptr<Studio::StackEditor> editor;
  // A plain pointer: the window deletes the widget in `TearDown`. A test that deletes it earlier
  // sets this to null.
  StackRows* rows = nullptr;
  std::vector<Studio::LayerItem> items;
};

// The order before any edit. The first three ids come as `stackShow` lists them, with
// `welcome-hold` below them. The drag cases count on there being exactly four rows.
const std::vector<std::string> welcomeRows{"welcome-name", "welcome-front", "welcome-message",
                                           "welcome-hold"};

TEST_F(StackRowsTest, RowsFollowTheStackInPlaceAndCarryThePrefix) {
  showRows();
  ASSERT_EQ(shownIDs(), welcomeRows);
  // Remembers each row's address, so a row that was rebuilt instead of updated shows up as a
  // different pointer.
  std::map<std::string, LayerRow*> before;
  for (const std::string& id : welcomeRows) {
    before[id] = rows->row(LayerID(id));
    ASSERT_NE(before[id], nullptr) << id;
    EXPECT_EQ(before[id]->prefix().toStdString(), "scene.layer." + id);
    // The row widget itself carries the `.select` name, for example
    // `scene.layer.welcome-name.select`.
    EXPECT_EQ(found<LayerRow>(QString::fromStdString("scene.layer." + id + ".select")), before[id]);
    EXPECT_FALSE(before[id]->inputs().scene.has_value());
    EXPECT_FALSE(before[id]->inputs().compact);
  }
  ViewTests::saveGrab(window, "Scenes", "stack-rows");

  // Edits of the stack change the rows they touch in place.
  editor->eye(LayerID("welcome-front"), false);
  editor->rename(LayerID("welcome-message"), "Notices");
  settleAll();
  for (const auto& [id, row] : before) EXPECT_EQ(rows->row(LayerID(id)), row) << id;
  EXPECT_FALSE(before["welcome-front"]->inputs().item.eye);
  EXPECT_EQ(before["welcome-message"]->inputs().item.name, "Notices");

  // A layer that goes takes only its own row with it.
  editor->remove(LayerID("welcome-front"));
  settleAll();
  EXPECT_EQ(rows->row(LayerID("welcome-front")), nullptr);
  EXPECT_EQ(found<LayerRow>("scene.layer.welcome-front.select"), nullptr);
  EXPECT_EQ(shownIDs(),
            (std::vector<std::string>{"welcome-name", "welcome-message", "welcome-hold"}));
  // `before` still holds the old pointer of the removed row, so the loop names the three kept ids
  // instead of walking the map.
  for (const char* kept : {"welcome-name", "welcome-message", "welcome-hold"}) {
    EXPECT_EQ(rows->row(LayerID(kept)), before[kept]) << kept;
  }
}

TEST_F(StackRowsTest, AnEmptyListShowsNoRows) {
  showRows();
  // Without this the next change would hand the editor's four rows back to the list, since the
  // stack itself is not emptied here.
  following.endAll();
  rows->setRows({});
  settleAll();
  EXPECT_TRUE(rows->list().rows().empty());
  // Searches at every depth, so a row widget the list has dropped but not deleted is caught as
  // well.
  for (QWidget* each : rows->findChildren<QWidget*>()) {
    EXPECT_EQ(dynamic_cast<LayerRow*>(each), nullptr) << "a row is left";
  }
  EXPECT_EQ(rows->row(LayerID("welcome-front")), nullptr);
  ViewTests::saveGrab(window, "Scenes", "stack-rows-empty");
}

TEST_F(StackRowsTest, ExactlyTheStacksPrimarySelectionIsMarked) {
  showRows();
  EXPECT_TRUE(selectedRows().empty());
  editor->select(LayerID("welcome-front"));
  settleAll();
  EXPECT_EQ(selectedRows(), std::vector<std::string>{"welcome-front"});

  // A click on another row's card selects its layer instead.
  LayerRow* message = rows->row(LayerID("welcome-message"));
  QTest::mouseClick(message, Qt::LeftButton, {}, QPoint(message->width() / 2, 6));
  settleAll();
  EXPECT_EQ(editor->selected(), LayerID("welcome-message"));
  EXPECT_EQ(selectedRows(), std::vector<std::string>{"welcome-message"});

  editor->select(std::nullopt);
  settleAll();
  EXPECT_TRUE(selectedRows().empty());

  // A selection that belongs to none of the rows shown marks none.
  editor->select(LayerID("welcome-front"));
  settleAll();
  // From here the rows are handed over by hand. The editor keeps `welcome-front` selected while
  // the list is given the other three rows, so the selected id matches no row.
  following.endAll();
  std::vector<Studio::LayerItem> others = rowsOf(*editor);
  std::erase_if(others,
                [](const Studio::LayerItem& each) { return each.id == LayerID("welcome-front"); });
  rows->setRows(others);
  settleAll();
  EXPECT_TRUE(selectedRows().empty());
}

// Each case drags a row by its handle to a height worked out from the rows' frames. A release 4
// pixels below the last row still counts as the last place; one 900 pixels below it leaves the
// order alone.
TEST_F(StackRowsTest, ADropMovesTheLayerOnceAndADropInPlaceSendsNothing) {
  showRows();
  const struct {
    const char* name;
    int from;
    // A function, because the frames are known only once the rows are laid out.
    std::function<double(const std::vector<QRectF>&)> y;
    std::vector<int> order;  // by the rows' index before the drag
  } cases[] = {
      {"the top row below the last",
       0,
       [](const std::vector<QRectF>& frames) { return frames[3].bottom() + 4; },
       {1, 2, 3, 0}},
      {"the top row just past the second's middle",
       0,
       [](const std::vector<QRectF>& frames) { return frames[1].center().y() + 1; },
       {1, 0, 2, 3}},
      {"a row to the top",
       2,
       [](const std::vector<QRectF>& frames) { return frames[0].top() - 4; },
       {2, 0, 1, 3}},
      {"a row onto its own place",
       1,
       [](const std::vector<QRectF>& frames) { return frames[1].center().y(); },
       {0, 1, 2, 3}},
      {"a drop far outside the rows",
       0,
       [](const std::vector<QRectF>& frames) { return frames[3].bottom() + 900; },
       {0, 1, 2, 3}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // Every case needs an empty undo history, or `canUndo` below would not tell whether this drop
    // made an edit. The undo at the end of a moving case restores that.
    ASSERT_FALSE(editor->canUndo());
    const std::vector<std::string> ids = shownIDs();
    std::vector<QRectF> frames;
    // Measured before the handle is gripped, so the target height refers to the rows at rest.
    for (const std::string& id : ids) frames.push_back(frameOf(id));
    auto held = grip(ids[static_cast<std::size_t>(each.from)]);
    ASSERT_NE(held, nullptr);
    held->to(QPointF(40, each.y(frames)));
    held->release();
    settleAll();
    std::vector<std::string> expected;
    // With the order {1, 2, 3, 0} the expected ids are `welcome-front`, `welcome-message`,
    // `welcome-hold`, `welcome-name`.
    for (const int index : each.order) expected.push_back(ids[static_cast<std::size_t>(index)]);
    EXPECT_EQ(rowIDs(*editor), expected);
    EXPECT_EQ(shownIDs(), expected);
    EXPECT_EQ(rig->said(), std::nullopt);
    const bool moved = expected != ids;
    EXPECT_EQ(editor->canUndo(), moved) << "one operation, or none";
    if (moved) {
      // One step back restores the order: the drop was a single reorder.
      editor->undo();
      settleAll();
      EXPECT_EQ(rowIDs(*editor), ids);
      EXPECT_FALSE(editor->canUndo());
      // The redo history goes with the next drop.
    }
  }
}

// A slot is a gap between the rows with the moved row still counted: 0 is above the first, 4 below
// the last. For `welcome-name` at index 0, slots 0 and 1 both border its own place and change
// nothing, and slot 2 puts it after `welcome-front`. Slot 5 lies past the four rows and is
// ignored.
TEST_F(StackRowsTest, ADropsSlotCountsInTheRowsAsShown) {
  showRows();
  const struct {
    const char* layer;
    int slot;
    std::vector<std::string> order;
  } cases[] = {
      {"welcome-name", 0, welcomeRows},
      {"welcome-name", 1, welcomeRows},
      {"welcome-name", 2, {"welcome-front", "welcome-name", "welcome-message", "welcome-hold"}},
      {"welcome-name", 4, {"welcome-front", "welcome-message", "welcome-hold", "welcome-name"}},
      {"welcome-name", 5, welcomeRows},
      {"welcome-message", 0, {"welcome-message", "welcome-name", "welcome-front", "welcome-hold"}},
      {"welcome-message", 3, welcomeRows},
      {"welcome-hold", 1, {"welcome-name", "welcome-hold", "welcome-front", "welcome-message"}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(each.layer) + " to slot " + std::to_string(each.slot));
    // Calls the list's move directly, which reaches slots such as 5 that do not depend on where a
    // pointer lands.
    rows->list().context().move(LayerID(each.layer), each.slot);
    settleAll();
    EXPECT_EQ(rowIDs(*editor), each.order);
    EXPECT_EQ(shownIDs(), each.order);
    while (editor->canUndo()) editor->undo();
    settleAll();
    // The next case's slots are counted from this order, so the test stops if undoing did not
    // restore it.
    ASSERT_EQ(shownIDs(), welcomeRows);
  }
}

TEST_F(StackRowsTest, RemoveAsksByNameAndUndoBringsTheLayerBack) {
  showRows();
  const struct {
    const char* name;
    std::function<void(QMessageBox&)> answer;
    bool removed;
  } cases[] = {
      {"Cancel", [this](QMessageBox& box) { answer(&box, QMessageBox::RejectRole); }, false},
      {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
      {"Remove", [this](QMessageBox& box) { answer(&box, QMessageBox::DestructiveRole); }, true},
  };
  // "Remove" has to stay last: the cases share one stack, and after it there is no `welcome-front`
  // row left to ask about.
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    QMessageBox* box = askRemove("welcome-front");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box, openDialog<QMessageBox>("scene.layer.removequestion"));
    EXPECT_EQ(box->text(), "Remove Front camera?");
    EXPECT_EQ(box->informativeText(), "Undo brings it back.");
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_NE(box->findChild<QAbstractButton*>("scene.layer.removequestion.remove"), nullptr);
    EXPECT_NE(box->findChild<QAbstractButton*>("scene.layer.removequestion.cancel"), nullptr);
    if (each.removed) ViewTests::saveGrab(*box, "Scenes", "stack-remove-question");
    each.answer(*box);
    settleAll();
    EXPECT_EQ(rows->removeAlert(), nullptr);
    EXPECT_EQ(openDialog<QMessageBox>("scene.layer.removequestion"), nullptr);
    EXPECT_EQ(item("welcome-front").has_value(), !each.removed);
    EXPECT_EQ(rows->row(LayerID("welcome-front")) != nullptr, !each.removed);
  }
  editor->undo();
  settleAll();
  // Compares the whole order, so the layer must return to its second place, not merely exist
  // again.
  EXPECT_EQ(shownIDs(), welcomeRows);
  ASSERT_NE(rows->row(LayerID("welcome-front")), nullptr);
}

TEST_F(StackRowsTest, ARemovalConfirmedAfterTheLayerWentIsRefused) {
  showRows();
  QMessageBox* box = askRemove("welcome-front");
  ASSERT_NE(box, nullptr);
  // Removed elsewhere meanwhile (the live window's list of the same scene).
  editor->remove(LayerID("welcome-front"));
  settleAll();
  // The removal made elsewhere says nothing, so the sentence checked below can come only from
  // confirming the question.
  ASSERT_EQ(rig->said(), std::nullopt);
  const std::vector<std::string> left = rowIDs(*editor);
  ASSERT_EQ(rows->removeAlert(), box) << "the question stays up";
  answer(box, QMessageBox::DestructiveRole);
  EXPECT_EQ(rowIDs(*editor), left) << "nothing else was removed";
  EXPECT_EQ(rig->said(), std::string(SceneCore::sentence(SceneCore::Refusal::notFound)));
  EXPECT_EQ(rows->removeAlert(), nullptr);
}

TEST_F(StackRowsTest, TheListGoingWhileItsQuestionsAreOpenRemovesNothing) {
  showRows();
  // A `QPointer` turns null when its object is destroyed, which is how the test sees the question
  // go together with the rows.
  const QPointer<QMessageBox> removing = askRemove("welcome-front");
  ASSERT_NE(removing, nullptr);
  following.endAll();
  delete rows;
  rows = nullptr;
  settleAll();
  EXPECT_TRUE(removing.isNull());
  EXPECT_TRUE(item("welcome-front").has_value());

  showRows();
  const QPointer<QovVovividir::RenameDialog> renaming = askRename("welcome-front");
  ASSERT_NE(renaming, nullptr);
  // Unsaved text that differs from the name: if closing the dialog sent it, the layer would end up
  // as "Pulpit".
  renaming->field().setText("Pulpit");
  following.endAll();
  delete rows;
  rows = nullptr;
  settleAll();
  EXPECT_TRUE(renaming.isNull());
  EXPECT_EQ(item("welcome-front")->name, "Front camera");
}

// The cases build on each other: the first leaves the layer named "Pulpit", which makes the second
// a rename to the same name. Swapping them changes what each should expect.
TEST_F(StackRowsTest, ARenameSendsTheTextAsTyped) {
  showRows();
  const struct {
    const char* name;
    QString typed;
    std::function<void(QovVovividir::RenameDialog&)> answer;
    std::string shown;  // the row's name afterwards
    // What the studio says after the case. Escape sends nothing, so the sentence from the case
    // before it still stands; a rename that goes through leaves none.
    std::optional<std::string> said;
  } cases[] = {
      {"a new name by the button", "Pulpit",
       [](QovVovividir::RenameDialog& dialog) {
         QTest::mouseClick(&dialog.confirm(), Qt::LeftButton);
       },
       "Pulpit", std::nullopt},
      {"the same name by Return", "Pulpit",
       [](QovVovividir::RenameDialog& dialog) { QTest::keyClick(&dialog.field(), Qt::Key_Return); },
       "Pulpit", "Nothing to change."},
      {"Escape", "Ignored",
       [](QovVovividir::RenameDialog& dialog) { QTest::keyClick(&dialog.field(), Qt::Key_Escape); },
       "Pulpit", "Nothing to change."},
      {"empty text: the layer goes back to its source's name", "",
       [](QovVovividir::RenameDialog& dialog) {
         QTest::mouseClick(&dialog.confirm(), Qt::LeftButton);
       },
       "Front camera", std::nullopt},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // "Front camera" in the first case and "Pulpit" in the later ones.
    const std::string before = item("welcome-front")->name;
    QovVovividir::RenameDialog* dialog = askRename("welcome-front");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(titleOf(*dialog), "Rename layer");
    EXPECT_EQ(&dialog->confirm(), dialog->findChild<QWidget*>("scene.layer.rename.done"));
    EXPECT_EQ(dialog->field().text().toStdString(), before) << "it starts with the name";
    EXPECT_EQ(dialog->field().objectName(), "scene.layer.rename.field");
    dialog->field().clear();
    QTest::keyClicks(&dialog->field(), each.typed);
    // Holds for the empty text too, since that is a valid answer which gives the layer its
    // source's name back.
    EXPECT_TRUE(dialog->confirm().isEnabled());
    if (std::string(each.name) == "a new name by the button") {
      ViewTests::saveGrab(*dialog, "Scenes", "stack-rename-dialog");
    }
    each.answer(*dialog);
    settleAll();
    EXPECT_EQ(rows->renameDialog(), nullptr);
    EXPECT_EQ(item("welcome-front")->name, each.shown);
    EXPECT_EQ(rows->row(LayerID("welcome-front"))->inputs().item.name, each.shown);
    EXPECT_EQ(rig->said(), each.said);
  }
}

}  // namespace
