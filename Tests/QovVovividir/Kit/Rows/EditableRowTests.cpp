/*
 * Puts list rows, their menu and the foot of a list on a stage, works them as a person would and
 * checks what shows and which callbacks run. Owner supplies a usual set of inputs whose callbacks
 * write a word into one log, so comparing the whole log also proves that nothing else ran. Each
 * test builds its inputs, adds the row to a RowStage, presents it and then points, clicks, presses
 * keys or samples pixels. An Owner has to outlive the rows made from it, so the tests declare it
 * before the stage.
 */
#include "QovVovividir/Kit/Rows/EditableRow.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QContextMenuEvent>
#include <QLabel>
#include <QToolButton>

#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Look/RowStage.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/LayerHandle.h"
#include "QovVovividir/Kit/Rows/ListFoot.h"
#include "QovVovividir/Kit/Rows/RowMenu.h"
#include "QovVovividir/Kit/Text/OneLineText.h"

namespace {

using QovVovividir::EditableRow;
using QovVovividir::ListFoot;
using QovVovividir::OneLineText;
using QovVovividir::QovButton;
using QovVovividir::RowAction;
using QovVovividir::RowMenu;
using RowTests::RowStage;
namespace Theme = QovVovividir::Theme;

// What the row's owner was asked to do, in order.
struct Owner {
  std::vector<std::string> done;

  std::function<void()> record(std::string what) {
    // Keeps a copy of the word but a pointer to this Owner, so the callback may outlive the string
    // it was given and not the Owner.
    return [this, what] { done.push_back(what); };
  }

  // A scene row as the scene list shows it, with the usual menu.
  EditableRow::Inputs scene(std::string name, bool selected = false) {
    // The identifier becomes the row's object name, and the names of its parts are built on it:
    // "scenes.Worship" has "scenes.Worship.more" and "scenes.Worship.primary". There is no handle
    // here, so a test that needs the grip has to set one.
    return {.name = name,
            .detail = "2 layers",
            .status = std::nullopt,
            .warn = false,
            .selected = selected,
            .height = 44,
            .handle = std::nullopt,
            .primary = RowAction{"Edit", std::nullopt, record("edit")},
            .menu = {{"Rename", std::nullopt, record("rename")},
                     {"Duplicate", std::nullopt, record("duplicate")},
                     {"Move up", std::nullopt, record("up")},
                     {"Move down", std::nullopt, record("down")},
                     {"Remove…", RowAction::Role::destructive, record("remove")}},
            .identifier = "scenes." + name,
            .select = record("select")};
  }
};

// Gives a reference for direct use in an expression; the name has to exist in the row.
template <class Child>
Child& child(const QWidget& row, const QString& name) {
  auto* found = RowTests::childNamed<Child>(row, name);
  EXPECT_NE(found, nullptr) << name.toStdString();
  return *found;
}

// The one-line text of the row that shows `text`.
OneLineText* line(const QWidget& row, const QString& text) {
  // Compares the full text and not what is drawn, so a line that was shortened for lack of room is
  // still found. Hidden lines are passed over. Without a match the test is marked failed and the
  // result is null, which callers have to check before use.
  for (OneLineText* each : RowTests::childrenOf<OneLineText>(row)) {
    if (each->isVisible() && each->text() == text) return each;
  }
  ADD_FAILURE() << "no line " << text.toStdString();
  return nullptr;
}

QToolButton& more(const EditableRow& row) {
  // The button is found while it is hidden too, which lets a test ask whether it is visible.
  return child<QToolButton>(row, row.objectName() + ".more");
}

TEST(EditableRows, ShowTheMoreButtonWithAMenuWhileHoveredOrSelected) {
  // The last case combines both reasons to show the button with an empty menu: a button that would
  // open nothing stays hidden.
  const struct {
    const char* name;
    bool menu;
    bool selected;
    bool hovered;
    bool shown;
  } cases[] = {
      {"resting", true, false, false, false},
      {"hovered", true, false, true, true},
      {"selected", true, true, false, true},
      {"empty menu, selected and hovered", false, true, true, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    Owner owner;
    RowStage stage;
    EditableRow::Inputs inputs = owner.scene("Worship", each.selected);
    if (!each.menu) inputs.menu.clear();
    auto* row = stage.add(new EditableRow(inputs));
    stage.present();
    if (each.hovered) KitTests::pointAt(*row);
    EXPECT_EQ(more(*row).isVisible(), each.shown);
    // The accessible name is checked in each case, also while the button is hidden.
    EXPECT_EQ(more(*row).accessibleName(), "More for Worship");
  }
}

TEST(EditableRows, TheContextMenuHoldsTheMenusItemsInEveryStateAndNothingWithoutThem) {
  const QStringList all{"Rename", "Duplicate", "Move up", "Move down", "Remove…"};
  for (const bool selected : {false, true}) {
    Owner owner;
    RowStage stage;
    auto* row = stage.add(new EditableRow(owner.scene("Worship", selected)));
    // Has neither a menu nor a primary button, the inputs left out keeping their defaults.
    auto* bare = stage.add(new EditableRow(
        {.name = "Sermon", .height = 44, .identifier = "scenes.sermon", .select = owner.record("select")}));
    stage.present();
    QStringList shown;
    for (QWidget* each : {static_cast<QWidget*>(row), static_cast<QWidget*>(bare)}) {
      // The first function opens the menu and the second looks at it; the result tells whether one
      // opened at all. The bare row must open none, so shown keeps the titles read from the first
      // row. Had it opened one, those would be overwritten and the comparison after the loop would
      // fail too.
      const bool opened = RowTests::withMenu(
          [&] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, {20, 20}, each->mapToGlobal(QPoint(20, 20)));
            QApplication::sendEvent(each, &event);
          },
          [&](QMenu& menu) { shown = RowTests::titles(menu); });
      EXPECT_EQ(opened, each == row) << each->objectName().toStdString();
    }
    EXPECT_EQ(shown, all);
    // The "more" button opens that same menu.
    shown.clear();
    // In the pass where the row is not selected, the button appears only under the pointer, so
    // hovering has to come before the click.
    KitTests::pointAt(*row);
    EXPECT_TRUE(RowTests::withMenu([&] { RowTests::click(more(*row), {14, 14}); },
                                   [&](QMenu& menu) { shown = RowTests::titles(menu); }));
    EXPECT_EQ(shown, all);
    // Covers the right-click and the button's click: neither may select the row on the way to its
    // menu.
    EXPECT_TRUE(owner.done.empty()) << "opening a menu chose nothing";
  }
}

TEST(EditableRows, TheMenuKeyOpensTheRowsMenuAndAChosenItemRunsAtOnce) {
  Owner owner;
  RowStage stage;
  auto* row = stage.add(new EditableRow(owner.scene("Worship")));
  stage.present();
  row->setFocus();
  // The last item is the destructive one, the likeliest to ask before it acts. The log holds its
  // word alone, so opening the menu by key did not select the row either.
  EXPECT_TRUE(RowTests::withMenu([&] { QTest::keyClick(row, Qt::Key_Menu); },
                                 [](QMenu& menu) { menu.actions().back()->trigger(); }));
  EXPECT_EQ(owner.done, std::vector<std::string>{"remove"}) << "no confirmation of its own";
}

TEST(EditableRows, AClickRunsOnlyWhatItLandsOn) {
  const struct {
    const char* name;
    // Where the click lands; none: on the row's own empty part.
    const char* control;
    std::vector<std::string> done;
  } cases[] = {
      {"the primary button", ".primary", {"edit"}},
      {"the name", "name", {"select"}},
      {"the leading picture", "leading", {"select"}},
      {"the card", nullptr, {"select"}},
      {"the grip, without dragging", "grip", {"select"}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    Owner owner;
    RowStage stage;
    auto* leading = new QLabel("1");
    leading->setObjectName("leading");
    EditableRow::Inputs inputs = owner.scene("Worship");
    // Gives the row its grip. Without it there would be no LayerHandle child, and taking the front
    // of an empty list below would be undefined.
    inputs.handle = StreamBase::LayerID("worship");
    auto* row = stage.add(new EditableRow(inputs, leading));
    stage.present();
    // A case without a control keeps the row itself as the target.
    QWidget* target = row;
    const std::string control = each.control != nullptr ? each.control : "";
    if (control == ".primary") target = &child<QovButton>(*row, "scenes.Worship.primary");
    if (control == "leading") target = leading;
    if (control == "grip") target = RowTests::childrenOf<QovVovividir::LayerHandle>(*row).front();
    if (control == "name") target = line(*row, "Worship");
    ASSERT_NE(target, nullptr);
    const QPoint point = target == row ? QPoint(row->width() - 60, row->height() / 2)
                                       : target->rect().center();
    RowTests::click(*target, point);
    // The whole log is compared: the primary button must run "edit" without also selecting the
    // row, although it lies on the card that selects.
    EXPECT_EQ(owner.done, each.done);
  }
}

TEST(EditableRows, OnlyTheSelectedRowIsLitAndBordered) {
  Owner owner;
  RowStage stage(480);
  auto* plain = stage.add(new EditableRow(owner.scene("Worship")));
  auto* selected = stage.add(new EditableRow(owner.scene("Sermon", true)));
  stage.present();
  // The pointer is on the unselected row, so one picture shows a hovered row and a selected one
  // side by side.
  KitTests::pointAt(*plain);
  const QImage picture = stage.grab("editable-rows-hovered-and-selected");
  // Both points are 30 pt in from the left, away from the corners. Row 0 is the border line itself
  // and row 3 is the face just inside it.
  const QPoint inside(30, 3);
  const QPoint edge(30, 0);
  EXPECT_TRUE(KitTests::near(KitTests::sample(picture, *plain, inside), Theme::control()))
      << "hovering changes nothing but the more button";
  EXPECT_TRUE(KitTests::near(KitTests::sample(picture, *plain, edge), Theme::control()));
  // The selected row's colour is the theme's hover colour although the pointer is elsewhere; the
  // hovered row keeps the control colour.
  EXPECT_TRUE(KitTests::near(KitTests::sample(picture, *selected, inside), Theme::hover()));
  // The border gets a wider tolerance than the face, and the message describes the colour found in
  // case it falls outside.
  EXPECT_TRUE(KitTests::near(KitTests::sample(picture, *selected, edge), Theme::selection(), 40))
      << KitTests::describe(KitTests::sample(picture, *selected, edge));
  EXPECT_TRUE(more(*plain).isVisible());
  EXPECT_TRUE(more(*selected).isVisible());
}

TEST(EditableRows, ANarrowRowShortensItsStatusBeforeItCutsTheName) {
  const QString name = "The long sermon series of the autumn";
  Owner owner;
  EditableRow::Inputs inputs = owner.scene(name.toStdString());
  inputs.status = "Used in three services";
  inputs.warn = true;
  // The widths below are built on the measured width of the name in the row's own font, so the
  // cases hold whatever the font measures on the machine.
  const int nameWidth = OneLineText(name, Theme::controlTitle(), Theme::text(), 1).sizeHint().width();
  const struct {
    const char* name;
    int width;
    bool nameWhole;
    bool statusWhole;
  } cases[] = {
      {"room for both", nameWidth + 400, true, true},
      {"room for the name", nameWidth + 130, true, false},
      {"too narrow for the name", nameWidth - 40, false, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    RowStage stage(each.width + 20);
    auto* row = stage.add(new EditableRow(inputs));
    stage.present();
    const OneLineText* shownName = line(*row, name);
    const OneLineText* status = line(*row, "Used in three services");
    ASSERT_NE(shownName, nullptr);
    ASSERT_NE(status, nullptr);
    // text() stays the whole string and drawnText() is what fits, so the two being equal means
    // that nothing was cut.
    EXPECT_EQ(shownName->drawnText() == name, each.nameWhole) << shownName->drawnText().toStdString();
    EXPECT_EQ(status->drawnText() == status->text(), each.statusWhole);
    if (!each.nameWhole) {
      // U+2026 is the single ellipsis character, not three full stops.
      EXPECT_TRUE(shownName->drawnText().endsWith(QChar(0x2026)));
    }
    EXPECT_TRUE(shownName->toolTip().contains(name)) << "the whole name on hover";
  }
}

TEST(EditableRows, AWarningIsAmberWithItsSignAndAPlainStatusGreyWithout) {
  for (const bool warn : {true, false}) {
    Owner owner;
    RowStage stage(480);
    EditableRow::Inputs inputs = owner.scene("Camera");
    inputs.status = "Not found";
    inputs.warn = warn;
    auto* row = stage.add(new EditableRow(inputs));
    stage.present();
    stage.grab(warn ? "editable-row-warning" : "editable-row-status");
    const auto signs = RowTests::childrenOf<QovVovividir::SymbolView>(*row);
    // The sign exists in both cases and is merely hidden for a plain status, so the count is 1
    // either way and visibility is what differs.
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(signs[0]->isVisible(), warn);
    // Counts the amber pixels of the whole row, sign and text together. One is enough for a
    // warning to fail to be grey, and a plain status must not have any.
    int amber = 0;
    const QImage picture = row->grab().toImage();
    for (int x = 0; x < picture.width(); ++x) {
      for (int y = 0; y < picture.height(); ++y)
        amber += KitTests::near(picture.pixelColor(x, y), Theme::amber(), 12);
    }
    EXPECT_EQ(amber > 0, warn) << amber;
  }
}

TEST(EditableRows, TheAccessiblePressSelectsAndTheRowIsItsOwnersIdentifier) {
  Owner owner;
  RowStage stage;
  auto* row = stage.add(new EditableRow(owner.scene("Worship")));
  stage.present();
  EXPECT_EQ(row->objectName(), "scenes.Worship");
  QAccessibleInterface* described = QAccessible::queryAccessibleInterface(row);
  ASSERT_NE(described, nullptr);
  ASSERT_NE(described->actionInterface(), nullptr);
  // Assistive tools reach the row through this action and not through a mouse event; it has to do
  // the same as a click on the card.
  described->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(owner.done, std::vector<std::string>{"select"});
}

TEST(RowMenus, ShowTitlesAsTheyAreAndDestructiveItemsInRed) {
  RowMenu menu;
  std::vector<std::string> ran;
  menu.setRowActions({{"Rock & Roll", std::nullopt, [&] { ran.push_back("rock"); }},
                      {"Remove…", RowAction::Role::destructive, [&] { ran.push_back("remove"); }}});
  ASSERT_EQ(menu.actions().size(), 2);
  // A single ampersand in a Qt menu text marks the next character as a shortcut and is not drawn,
  // so the title has to be doubled to read as "Rock & Roll".
  EXPECT_EQ(menu.actions()[0]->text(), "Rock && Roll") << "an ampersand is no shortcut mark";
  EXPECT_EQ(menu.actions()[0]->iconText(), "Rock & Roll");
  EXPECT_FALSE(RowMenu::isDestructive(*menu.actions()[0]));
  EXPECT_TRUE(RowMenu::isDestructive(*menu.actions()[1]));
  // popup() returns at once, unlike exec(), so the test can go on to take a picture of the open
  // menu.
  menu.popup(QPoint(0, 0));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  const QImage picture = menu.grab().toImage();
  const auto reds = [&](const QAction* item) {
    // actionGeometry() asks for a pointer to a non-const action, though it just looks up the
    // item's rectangle. The loops run up to and including right() and bottom(), which in a QRect
    // are the last pixels inside.
    const QRect box = menu.actionGeometry(const_cast<QAction*>(item));
    int count = 0;
    for (int x = box.left(); x <= box.right(); ++x) {
      for (int y = box.top(); y <= box.bottom(); ++y)
        count += KitTests::near(picture.pixelColor(x, y), Theme::red(), 40);
    }
    return count;
  };
  EXPECT_EQ(reds(menu.actions()[0]), 0);
  // Letters are mostly blended edge pixels, so a small number of clearly red ones is asked for
  // instead of an exact count.
  EXPECT_GT(reds(menu.actions()[1]), 10);
  menu.actions()[1]->trigger();
  menu.close();
  EXPECT_EQ(ran, std::vector<std::string>{"remove"});
}

TEST(ListFeet, PutTheAddButtonAtTheLeadingEdgeAndTheHintAtTheTrailingOne) {
  // Without a hint the foot has no text child at all, not an empty one, which the count of 0
  // checks.
  for (const bool hinted : {false, true}) {
    int added = 0;
    RowStage stage(480);
    auto* foot = stage.add(new ListFoot(
        {"Add a scene", hinted ? std::optional<std::string>("Up to 12") : std::nullopt,
         "scenes.add", [&] { ++added; }}));
    stage.present();
    if (hinted) stage.grab("list-foot");
    QovButton& add = child<QovButton>(*foot, "scenes.add");
    EXPECT_EQ(add.x(), 0);
    EXPECT_EQ(add.height(), 32);
    EXPECT_EQ(add.symbol(), "plus");
    const auto hints = RowTests::childrenOf<OneLineText>(*foot);
    EXPECT_EQ(hints.size(), hinted ? 1u : 0u);
    if (hinted) {
      // QRect::right() is the last pixel inside, so a hint that ends at the foot's edge has width
      // - 1 there and not width.
      EXPECT_EQ(hints[0]->geometry().right(), foot->width() - 1);
    }
    RowTests::click(add, add.rect().center());
    EXPECT_EQ(added, 1);
  }
}

}  // namespace
