/*
 * Drives a ScenesList widget over a real studio rig and checks both what its rows show and what
 * the studio ends up holding. A test opens a show through the fixture, acts by a click, a menu
 * item, a sheet or a direct call on the board, lets events settle, and then reads the rows'
 * inputs, the open sheets and the rig's state. Changes run in a circle: the list acts on the rig,
 * the followed observation calls refresh(), and the rows are read again. Removing a scene is the
 * exception, since the list only hands the id to a callback, which the fixture records.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Pictures/SceneArt.h"
#include "QovVovividir/Kit/Rows/EditableRow.h"
#include "QovVovividir/Kit/Rows/RowMenu.h"
#include "QovVovividir/Kit/Sheets/TextSheet.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Pieces/SourceMarks/KindCard.h"
#include "QovVovividir/Prepare/Scenes/AddSceneSheet.h"
#include "QovVovividir/Prepare/Scenes/ScenesFixture.h"
#include "QovVovividir/Prepare/Scenes/ScenesList.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::EditableRow;
using QovVovividir::OneLineText;
using QovVovividir::ScenesList;
using QovVovividir::TextSheet;
using ScenesFixtures::namedScene;
using StreamBase::SceneID;
using Titles = std::vector<std::string>;

// The exact refusal that ResettingDuringAServiceIsRefused expects the studio to say.
const std::string endFirst = "End the service first, then reset the order of service.";

// The list alone in a window over the church's real studio. Like the page, the test has the
// list read the show again at every change of it.
class ScenesListTest : public ScenesFixtures::ScenesTest {
 protected:
  // The order matters: the followed callback dereferences list, so the observations end before the
  // list is reset, and the list was built from *rig, so it goes before the base teardown runs.
  void TearDown() override {
    observations.endAll();
    list.reset();
    ScenesTest::TearDown();
  }

  // The show is opened before the list is built, because the list is constructed from *rig.
  // Following starts last, so the callback cannot meet an empty list pointer.
  void openList(const std::vector<SceneCore::Scene>& scenes) {
    SceneCore::SceneSetup show;
    show.scenes = scenes;
    openShow(show);
    list = std::make_unique<ScenesList>(
        *rig, [this](const SceneCore::Scene& scene) { removing.push_back(scene.id); });
    // 260 is the width the list gets on a page of 1600 or more, as the page's own tests check.
    list->setFixedWidth(260);
    list->resize(260, 720);
    list->show();
    observations.follow(main, [this] { list->refresh(); });
    settleAll();
  }

  // Welcome, Worship, Sermon and Notices, nothing picked.
  void openFour() {
    // The arguments are id, name and type. Notices differs in name and type, so a row that showed
    // the type instead of the name would be noticed there.
    openList({namedScene("welcome", "Welcome", "Welcome"),
              namedScene("worship", "Worship", "Worship"), namedScene("sermon", "Sermon", "Sermon"),
              namedScene("notices", "Notices", "Announcements")});
  }

  // Gives null both when no child has the name and when the child is of another type, so tests use
  // it to prove absence too. The search goes through all descendants, which is how the cards of an
  // open sheet are reached from the list.
  template <class T>
  T* found(const QString& name) const {
    return dynamic_cast<T*>(list->findChild<QWidget*>(name));
  }

  // A disabled button would swallow the click silently, so that is asserted first. An ASSERT here
  // leaves only this helper, and the calling test runs on to its own checks.
  void press(QWidget* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settleAll();
  }
  void press(const char* name) { press(found<QWidget>(QString::fromUtf8(name))); }

  // Positions count from 1 as in the rows' object names, while row() counts from 0. A missing row
  // gives an empty list of titles, which fails the comparison instead of crashing.
  Titles menu(int position) const {
    Titles titles;
    if (EditableRow* row = list->row(position - 1)) {
      for (const QAction* item : row->menu().actions())
        titles.push_back(item->text().toStdString());
    }
    return titles;
  }

  // Triggers the action directly without opening the menu on screen. A missing row or title fails
  // here with its position or title in the message, and nothing is triggered.
  void choose(int position, const std::string& title) {
    EditableRow* row = list->row(position - 1);
    ASSERT_NE(row, nullptr) << position;
    QAction* chosen = nullptr;
    for (QAction* item : row->menu().actions()) {
      if (item->text().toStdString() == title) chosen = item;
    }
    ASSERT_NE(chosen, nullptr) << title;
    chosen->trigger();
    settleAll();
  }

  // Reads the names the rows were given, not the text as drawn, so a shortened name still compares
  // in full.
  std::vector<std::string> rowNames() const {
    std::vector<std::string> names;
    for (int index = 0; index < list->rowCount(); ++index) {
      names.push_back(list->row(index)->inputs().name);
    }
    return names;
  }

  // Collects every selected row, counted from 1, so that two selected rows or none fail as plainly
  // as the wrong one.
  std::vector<int> selectedRows() const {
    std::vector<int> selected;
    for (int index = 0; index < list->rowCount(); ++index) {
      if (list->row(index)->inputs().selected) selected.push_back(index + 1);
    }
    return selected;
  }

  // The order as the studio holds it. Compared beside rowNames(), it tells a move that reached the
  // show from one that only the rows display.
  std::vector<std::string> sceneIds() const {
    std::vector<std::string> ids;
    for (const SceneCore::Scene& scene : rig->scenes()) ids.push_back(scene.id.rawValue);
    return ids;
  }

  // The one line that draws a row's name.
  static OneLineText* nameLine(EditableRow& row) {
    // Recognised by its text being the row's whole name, so a line with other words, such as "1
    // layer", is passed over.
    for (QWidget* child : row.findChildren<QWidget*>()) {
      auto* line = dynamic_cast<OneLineText*>(child);
      if (line != nullptr && line->text().toStdString() == row.inputs().name) return line;
    }
    return nullptr;
  }

  static OneLineText* sheetTitle(TextSheet& sheet) {
    // The space after "Rename" is part of the match: a line that reads just "Rename" is not taken
    // for the title.
    for (QWidget* child : sheet.findChildren<QWidget*>()) {
      auto* line = dynamic_cast<OneLineText*>(child);
      if (line != nullptr && line->text().startsWith("Rename ")) return line;
    }
    return nullptr;
  }

  // The add sheet must already be open, usually by pressing "scenes.add". The card's own null
  // check is made in press().
  void pressCard(const std::string& type) {
    QovVovividir::AddSceneSheet* sheet = list->addSceneSheet();
    ASSERT_NE(sheet, nullptr);
    press(sheet->card(type));
  }

  QovVovividir::Observations observations;
  std::unique_ptr<ScenesList> list;
  // Ids the list asked its owner to remove, in the order asked. Nothing is removed from the show
  // by recording them.
  std::vector<SceneID> removing;
};

TEST_F(ScenesListTest, EachRowsMenuFollowsItsPlaceAndTheCountOfScenes) {
  openFour();
  struct Case {
    int position;
    Titles titles;
  };
  // The first scene cannot go up and the last cannot go down, so each end lacks one item and the
  // middle rows have all five.
  const std::vector<Case> cases = {
      {1, {"Rename", "Duplicate", "Move down", "Remove…"}},
      {2, {"Rename", "Duplicate", "Move up", "Move down", "Remove…"}},
      {3, {"Rename", "Duplicate", "Move up", "Move down", "Remove…"}},
      {4, {"Rename", "Duplicate", "Move up", "Remove…"}},
  };
  ASSERT_EQ(list->rowCount(), 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(menu(c.position), c.titles);
    // The destructive mark belongs to "Remove…" and to no other item, so both directions are
    // checked on each item.
    for (const QAction* item : list->row(c.position - 1)->menu().actions()) {
      EXPECT_EQ(QovVovividir::RowMenu::isDestructive(*item), item->text() == "Remove…");
    }
  }
  // Object names count from 1, so "scenes.row.3" is the row at index 2.
  EXPECT_EQ(found<EditableRow>("scenes.row.3"), list->row(2));
  EXPECT_NE(found<QWidget>("scenes.row.3.more"), nullptr);

  // Removed through the board, leaving "welcome" alone: its menu loses the moves and the removal,
  // and the surplus rows leave the widget tree.
  for (const char* id : {"worship", "sermon", "notices"}) rig->board().remove(SceneID(id));
  settleAll();
  ASSERT_EQ(list->rowCount(), 1);
  EXPECT_EQ(menu(1), (Titles{"Rename", "Duplicate"})) << "the only scene is not moved or removed";
  EXPECT_EQ(found<EditableRow>("scenes.row.2"), nullptr);
}

TEST_F(ScenesListTest, RowsShowTheNameOrElseTheTypeAndCountTheLayersOverTheHoldingSlide) {
  using namespace ShowBuilders;
  // One of the three layers is hidden, to show that the row counts it all the same.
  SceneCore::Scene worship =
      namedScene("worship", "Worship", "Worship",
                 {graphic("worship-name", SceneCore::GraphicKind::lowerThird),
                  picture("worship-front", "camA"), hidden(picture("worship-side", "camB"))});
  worship.graphics.lowerThird = SceneCore::LowerThird{"Anna Berg", "Pastor", std::nullopt};
  openList({namedScene("welcome", "Welcome", "Welcome"),
            namedScene("sermon", "", "Sermon", {picture("sermon-cam", "camA")}), worship});

  EXPECT_EQ(rowNames(), (std::vector<std::string>{"Welcome", "Sermon", "Worship"}));
  // The Holding slide is not counted, so Welcome, given no layers, reads "0 layers". Sermon's
  // single camera takes the singular, and Worship's lower third and two cameras make three.
  const std::vector<std::string> details = {"0 layers", "1 layer", "3 layers"};
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    EditableRow* row = list->row(index);
    EXPECT_EQ(row->inputs().detail, details[static_cast<std::size_t>(index)]);
    EXPECT_EQ(row->height(), 44);
    int pictures = 0;
    // Counted by type over all descendants, so a second illustration left behind by a refresh
    // would show as 2.
    for (QWidget* child : row->findChildren<QWidget*>()) {
      if (dynamic_cast<QovVovividir::SceneArtView*>(child) != nullptr) ++pictures;
    }
    EXPECT_EQ(pictures, 1) << "the scene type's illustration leads the row";
  }

  // Position 2 is the scene with the empty name, whose type has to stand in for it in the title
  // and in the field.
  choose(2, "Rename");
  TextSheet* sheet = list->renameSheet();
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(sheetTitle(*sheet), nullptr);
  EXPECT_EQ(sheetTitle(*sheet)->text(), "Rename Sermon") << "the unnamed scene by its type";
  EXPECT_EQ(sheet->field().text(), "Sermon");
}

TEST_F(ScenesListTest, ExactlyOneRowIsSelectedThePickedSceneElseTheFirst) {
  openFour();
  EXPECT_EQ(selectedRows(), std::vector<int>{1}) << "nothing picked yet";

  EditableRow* third = list->row(2);
  QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(60, third->height() / 2));
  settleAll();
  // The click is followed both ways: the board takes the pick, and the refreshed list marks row 3
  // from it.
  EXPECT_EQ(rig->board().picked(), SceneID("sermon"));
  EXPECT_EQ(selectedRows(), std::vector<int>{3});

  // An id the show does not hold must neither leave the list without a selection nor keep the old
  // row 3; the first row takes over.
  rig->board().pick(SceneID("gone"));
  settleAll();
  EXPECT_EQ(selectedRows(), std::vector<int>{1}) << "a scene the show does not hold";
  ViewTests::saveGrab(*list, "Scenes", "order of service");
}

TEST_F(ScenesListTest, RowsKeepTheirSceneThroughRenamesMovesAndOtherScenesComingAndGoing) {
  openFour();
  // These pointers test identity: a row deleted and built anew would leave them null, and the
  // comparison with row() below would fail.
  const QPointer<EditableRow> worship = list->row(1);
  const QPointer<EditableRow> notices = list->row(3);
  rig->board().rename(SceneID("worship"), "Praise");
  settleAll();
  // Worship goes from position 2 to 1. The row widget travels with its scene, while its object
  // name and menu follow the new place.
  choose(2, "Move up");
  EXPECT_EQ(sceneIds(), (std::vector<std::string>{"worship", "welcome", "sermon", "notices"}));
  EXPECT_EQ(list->row(0), worship);
  EXPECT_EQ(worship->inputs().name, "Praise");
  EXPECT_EQ(worship->objectName(), "scenes.row.1");
  EXPECT_EQ(menu(1), (Titles{"Rename", "Duplicate", "Move down", "Remove…"}));

  // Notices moves from index 3 to 2 as Sermon goes, and must stay the same widget.
  rig->board().remove(SceneID("sermon"));
  settleAll();
  EXPECT_EQ(list->rowCount(), 3);
  EXPECT_EQ(list->row(2), notices);
  EXPECT_EQ(notices->objectName(), "scenes.row.3");
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"Praise", "Welcome", "Notices"}));
  // The rows stand in the column in the show's order, a row's height and spacing apart.
  EXPECT_LT(list->row(0)->y(), list->row(1)->y());
  // A row of 44 and a gap of 8 put the tops of two neighbours 52 apart.
  EXPECT_EQ(list->row(2)->y() - list->row(1)->y(), 44 + 8);
}

TEST_F(ScenesListTest, AnAddedSceneComesAfterThePickedOneAndIsPicked) {
  openFour();
  // The picked scene stands at index 1, so the new one is expected at index 2 and shows as
  // position 3.
  rig->board().pick(SceneID("worship"));
  settleAll();
  press("scenes.add");
  ASSERT_TRUE(list->addingScene());
  ASSERT_NE(found<QWidget>("scenes.add.type.Kids moment"), nullptr);
  press(found<QWidget>("scenes.add.type.Kids moment"));

  EXPECT_FALSE(list->addingScene());
  EXPECT_EQ(list->addSceneSheet(), nullptr);
  ASSERT_EQ(rig->scenes().size(), 5U);
  const SceneCore::Scene& added = rig->scenes()[2];
  // A new scene is named after its type until someone renames it.
  EXPECT_EQ(added.type, "Kids moment");
  EXPECT_EQ(added.name, "Kids moment");
  EXPECT_EQ(rig->board().picked(), added.id);
  EXPECT_EQ(rowNames(),
            (std::vector<std::string>{"Welcome", "Worship", "Kids moment", "Sermon", "Notices"}));
  EXPECT_EQ(selectedRows(), std::vector<int>{3});
  EXPECT_EQ(rig->said(), std::nullopt);
}

TEST_F(ScenesListTest, AnAddedSceneWithoutScenesIsTheOnlyOneAndPicked) {
  openList({namedScene("welcome", "Welcome", "Welcome")});
  // The last scene is taken away through the board because the row's menu offers no removal for an
  // only scene.
  rig->board().remove(SceneID("welcome"));
  settleAll();
  ASSERT_EQ(list->rowCount(), 0);
  press("scenes.add");
  // There is no picked scene to come after here, so the new scene simply becomes the first.
  pressCard("Worship");
  ASSERT_EQ(rig->scenes().size(), 1U);
  EXPECT_EQ(rowNames(), std::vector<std::string>{"Worship"});
  EXPECT_EQ(rig->board().picked(), rig->scenes()[0].id);
  EXPECT_EQ(selectedRows(), std::vector<int>{1});
}

TEST_F(ScenesListTest, CancellingTheAddSheetByCancelOrEscapeAddsNothing) {
  openFour();
  // One snapshot serves both rounds, so anything the Cancel round left behind would fail the
  // Escape round as well.
  const SceneCore::CoreState before = rig->state();
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Cancel");
    press("scenes.add");
    // A QPointer turns null when its object is deleted, so the check below proves the sheet is
    // gone and not merely hidden.
    QPointer<QovVovividir::AddSceneSheet> sheet = list->addSceneSheet();
    ASSERT_TRUE(sheet);
    if (escape) {
      QTest::keyClick(sheet, Qt::Key_Escape);
      settleAll();
    } else {
      press(found<QWidget>("scenes.add.cancel"));
    }
    EXPECT_FALSE(list->addingScene());
    EXPECT_FALSE(sheet) << "closed";
    EXPECT_EQ(rig->state(), before);
    EXPECT_EQ(rig->said(), std::nullopt);
  }
}

TEST_F(ScenesListTest, DuplicatePutsTheCopyRightAfterItsSceneAndPicksIt) {
  openFour();
  choose(1, "Duplicate");
  EXPECT_EQ(rowNames(),
            (std::vector<std::string>{"Welcome", "Welcome copy", "Worship", "Sermon", "Notices"}));
  // The copy stands at index 1, right after its original, and takes the pick with it.
  EXPECT_EQ(rig->board().picked(), rig->scenes()[1].id);
  EXPECT_EQ(selectedRows(), std::vector<int>{2});
}

TEST_F(ScenesListTest, MoveUpAndMoveDownTakeTheSceneOnePlace) {
  openFour();
  // Positions refer to the order at that moment. Notices goes from 4 to 3, then Welcome from 1 to
  // 2, which gives worship, welcome, notices, sermon.
  choose(4, "Move up");
  EXPECT_EQ(sceneIds(), (std::vector<std::string>{"welcome", "worship", "notices", "sermon"}));
  choose(1, "Move down");
  EXPECT_EQ(sceneIds(), (std::vector<std::string>{"worship", "welcome", "notices", "sermon"}));
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"Worship", "Welcome", "Notices", "Sermon"}));
  EXPECT_EQ(rig->said(), std::nullopt);
}

TEST_F(ScenesListTest, TheRenameSheetSendsTheNameAsTypedRefusesBlankAndEscapeSendsNothing) {
  openFour();
  choose(1, "Rename");
  QPointer<TextSheet> sheet = list->renameSheet();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
  ASSERT_NE(sheetTitle(*sheet), nullptr);
  EXPECT_EQ(sheetTitle(*sheet)->text(), "Rename Welcome");
  EXPECT_EQ(sheet->field().text(), "Welcome");
  EXPECT_EQ(sheet->confirm().text(), "Rename");
  EXPECT_EQ(sheet->confirm().objectName(), "scenes.rename.done");
  ViewTests::saveGrab(*sheet, "Scenes", "rename sheet");

  // Spaces and a tab alone count as blank, so the button is disabled and no empty name can be
  // sent.
  sheet->field().setText(" \t ");
  EXPECT_FALSE(sheet->confirm().isEnabled());
  // The outer spaces go and the double space inside stays: "  Good  news " becomes "Good  news".
  sheet->field().setText("  Good  news ");
  EXPECT_TRUE(sheet->confirm().isEnabled());
  press(&sheet->confirm());
  EXPECT_FALSE(sheet) << "closed";
  EXPECT_EQ(list->renameSheet(), nullptr);
  EXPECT_EQ(rig->scenes()[0].name, "Good  news") << "the board keeps it trimmed, inside as typed";
  EXPECT_EQ(list->row(0)->inputs().name, "Good  news");

  // Taken after the first rename, so the comparison below concerns only the cancelled one.
  const SceneCore::CoreState before = rig->state();
  choose(2, "Rename");
  sheet = list->renameSheet();
  ASSERT_TRUE(sheet);
  sheet->field().setText("Something else");
  // The key goes to the field, where a typing user's focus is, and must still close the sheet.
  QTest::keyClick(&sheet->field(), Qt::Key_Escape);
  settleAll();
  EXPECT_FALSE(sheet);
  EXPECT_EQ(rig->state(), before);
}

// A scene may go while its rename sheet is open: the name is sent for the scene's id, which the
// studio refuses in its one-line message, and the list goes on.
TEST_F(ScenesListTest, RenamingASceneThatWentMeanwhileIsRefusedAndHarmsNothing) {
  openFour();
  choose(2, "Rename");
  QPointer<TextSheet> sheet = list->renameSheet();
  ASSERT_TRUE(sheet);
  // The removal refreshes the list while the sheet is open, and the sheet has to outlive its
  // scene's row.
  rig->board().remove(SceneID("worship"));
  settleAll();
  ASSERT_TRUE(sheet);
  sheet->field().setText("Praise");
  press(&sheet->confirm());
  EXPECT_FALSE(sheet);
  // The typed name must not land on the scene that moved into the vacated place.
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"Welcome", "Sermon", "Notices"}));
  EXPECT_TRUE(rig->said().has_value());
}

TEST_F(ScenesListTest, RemoveHandsTheSceneToThePageAndChangesNothingItself) {
  openFour();
  const SceneCore::CoreState before = rig->state();
  choose(3, "Remove…");
  // The id arrives through the callback given to the list in openList(), which only records it, so
  // the state stays equal.
  EXPECT_EQ(removing, std::vector<SceneID>{SceneID("sermon")});
  EXPECT_EQ(rig->state(), before);
}

TEST_F(ScenesListTest, SaveAsOurUsualSundayStoresTheScenesAndSaysSo) {
  openFour();
  // Nothing may be stored beforehand, or the check at the end would pass without the press doing
  // anything.
  ASSERT_FALSE(rig->sunday().usual().has_value());
  auto* save = found<QovVovividir::QovButton>("scenes.saveusual");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->text(), "Save as our usual Sunday");
  EXPECT_EQ(save->buttonStyle().height, 32);
  EXPECT_TRUE(save->buttonStyle().fills);
  press(save);
  EXPECT_EQ(rig->said(), "Saved as your usual Sunday.");
  EXPECT_TRUE(rig->sunday().usual().has_value());
}

TEST_F(ScenesListTest, TheResetQuestionSaysWhatComesBackCancelKeepsAndResetPutsItBack) {
  openFour();
  press("scenes.reset");
  QPointer<QMessageBox> box = list->resetQuestion();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->objectName(), "scenes.resetquestion");
  // A message box can carry its message in either text, so the informative one is read when it is
  // there and the main one otherwise.
  const QString message = box->informativeText().isEmpty() ? box->text() : box->informativeText();
  EXPECT_TRUE(message.startsWith("Back to the starting scenes for how you stream."))
      << message.toStdString();
  EXPECT_TRUE(message.endsWith(" Your changes to these scenes are removed."))
      << message.toStdString();
  const SceneCore::CoreState before = rig->state();
  answer(box, QMessageBox::RejectRole);
  EXPECT_FALSE(box);
  EXPECT_EQ(list->resetQuestion(), nullptr);
  EXPECT_EQ(rig->state(), before);

  // Storing the four scenes first gives the reset something to return to: "Hello" becomes
  // "Welcome" again.
  press("scenes.saveusual");
  rig->board().rename(SceneID("welcome"), "Hello");
  settleAll();
  press("scenes.reset");
  box = list->resetQuestion();
  ASSERT_TRUE(box);
  answer(box, QMessageBox::DestructiveRole);
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"Welcome", "Worship", "Sermon", "Notices"}));
}

TEST_F(ScenesListTest, ResettingDuringAServiceIsRefused) {
  openFour();
  // Going live needs a ready session, so the test waits for it. No value returned from
  // goLiveAtOnce means it was not refused.
  ASSERT_TRUE(eventually([&] { return rig->session().isReady(); }));
  ASSERT_EQ(rig->session().goLiveAtOnce("Morning", true, {}, false), std::nullopt);
  settleAll();
  // The rename gives the reset something to undo. If the reset went through, "Hello" would be
  // lost.
  rig->board().rename(SceneID("welcome"), "Hello");
  settleAll();
  const SceneCore::CoreState before = rig->state();
  press("scenes.reset");
  QPointer<QMessageBox> box = list->resetQuestion();
  ASSERT_TRUE(box);
  answer(box, QMessageBox::DestructiveRole);
  EXPECT_EQ(rig->said(), endFirst);
  EXPECT_EQ(rig->state().scenes, before.scenes);
  EXPECT_EQ(list->row(0)->inputs().name, "Hello");
}

TEST_F(ScenesListTest, LongBrokenAndRightToLeftNamesStayOneLineInTheRowAndTheSheet) {
  // 10,240 wide letters, far more than a row of 260 can hold on one line.
  const std::string longName(10 * 1024, 'W');
  const std::string broken = "First line\nSecond line\r\nThird";
  const std::string rightToLeft =
      "\u05E9\u05D9\u05E8\u05D9 \u05D4\u05E7\u05D4\u05D9\u05DC\u05D4 "
      "\u05E9\u05DC \u05D9\u05D5\u05DD \u05E8\u05D0\u05E9\u05D5\u05DF";
  openList({namedScene("long", longName, "Worship"), namedScene("broken", broken, "Prayer"),
            namedScene("rtl", rightToLeft, "Sermon")});
  // The row with the longest name sets the reference, so the other rows must be exactly as wide.
  const int width = list->row(0)->width();
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    EditableRow* row = list->row(index);
    EXPECT_EQ(row->height(), 44);
    EXPECT_EQ(row->width(), width);
    EXPECT_LE(row->width(), list->width()) << "no name widens the list";
    OneLineText* line = nameLine(*row);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->drawnText().contains('\n'));
    EXPECT_LE(line->height(), 24);
  }
  // U+2026 is the ellipsis, the sign that the name was cut to fit and not just clipped at the
  // edge.
  EXPECT_TRUE(nameLine(*list->row(0))->drawnText().endsWith(QChar(0x2026)));
  ViewTests::saveGrab(*list, "Scenes", "order of service awkward names");

  choose(1, "Rename");
  TextSheet* sheet = list->renameSheet();
  ASSERT_NE(sheet, nullptr);
  settleAll();
  // The title holds the same long name, and the sheet keeps its fixed width by shortening it as
  // the row does.
  EXPECT_EQ(sheet->width(), TextSheet::sheetWidth);
  ASSERT_NE(sheetTitle(*sheet), nullptr);
  EXPECT_TRUE(sheetTitle(*sheet)->drawnText().endsWith(QChar(0x2026)));
}

}  // namespace
