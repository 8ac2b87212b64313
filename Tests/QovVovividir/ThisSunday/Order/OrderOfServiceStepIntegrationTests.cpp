// The This Sunday screen's order of service over a church's real studio: the parts' rows and
// what they say, the keys and the drag that move and select parts, the part menu, and the
// selection kept in step with the scene board.
#include <gtest/gtest.h>

#include <QScrollArea>

#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Reorder/ReorderList.h"
#include "QovVovividir/Kit/Rows/LayerHandle.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Layers/List/LayersFixture.h"
#include "QovVovividir/ThisSunday/Order/NoteField.h"
#include "QovVovividir/ThisSunday/Order/OrderOfServiceList.h"
#include "QovVovividir/ThisSunday/Order/SundayPartsFixture.h"

namespace {

using QovVovividir::EditableRow;
using QovVovividir::OrderOfServiceList;
using QovVovividir::OrderOfServiceStep;
using QovVovividir::ThisSundayModel;
using StreamBase::SceneID;
using SundayPartsFixtures::numberedParts;
using IDs = std::vector<std::string>;

// Drives the order-of-service step as a person would, then checks that the studio's scenes, the
// model's part, the board's pick and the marked rows agree. openParts fills the studio and makes
// the model, and makeStep builds the step over both, so they run in that order. The helpers press,
// chooseMenu and clickIn settle the screen themselves; after a direct change to the model, board
// or studio a test calls settleAll before it reads the result. rowAt, chooseMenu and markedRows
// count places from 1, while drags, slots and scenes() count from 0.
class OrderOfServiceStepTest : public SundayPartsFixtures::SundayPartsTest {};

// Needs no studio, as both functions are called on the class with plain numbers.
TEST(OrderOfServiceRules, ADropsSlotGivesTheIndexAndTheListWidensAt1100) {
  const struct {
    int position;
    int slot;
    // The index the part has once it is taken out and put back. A slot is a gap counted while the
    // part is still in the list, so a slot beyond the part's own position loses one: 0 to slot 3
    // gives 2. A slot at or before it stands as it is: 3 to slot 1 gives 1. Both gaps beside a
    // part leave it in place, as 0 to slot 0 or 1 shows.
    int index;
  } drops[] = {{0, 0, 0}, {0, 1, 0}, {0, 3, 2}, {0, 4, 3},
               {3, 1, 1}, {3, 0, 0}, {3, 4, 3}, {2, 2, 2}};
  for (const auto& drop : drops) {
    EXPECT_EQ(OrderOfServiceList::targetIndex(drop.position, drop.slot), drop.index)
        << drop.position << " to slot " << drop.slot;
  }
  // The two widths sit on either side of the threshold, so an off-by-one in the comparison fails
  // here.
  EXPECT_EQ(OrderOfServiceStep::listWidth(1099), 300);
  EXPECT_EQ(OrderOfServiceStep::listWidth(1100), 340);
}

TEST_F(OrderOfServiceStepTest, KeysSelectMoveAndAskToRemoveTheSelectedPart) {
  openParts(numberedParts(5));
  makeStep();
  const IDs start = {"p1", "p2", "p3", "p4", "p5"};
  const struct {
    const char* name;
    const char* selected;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool repeat;
    IDs order;
    const char* after;
    // The part the screen should be asking about afterwards, empty when the key asks nothing. The
    // delete keys expect the order unchanged, since they only raise the question.
    std::optional<std::string> removing;
  } cases[] = {
      {"Up selects the one above", "p3", Qt::Key_Up, {}, false, start, "p2", {}},
      {"Down selects the one below", "p3", Qt::Key_Down, {}, false, start, "p4", {}},
      {"Alt-Up moves it up",
       "p3",
       Qt::Key_Up,
       Qt::AltModifier,
       false,
       {"p1", "p3", "p2", "p4", "p5"},
       "p3",
       {}},
      {"Alt-Down moves it down",
       "p3",
       Qt::Key_Down,
       Qt::AltModifier,
       false,
       {"p1", "p2", "p4", "p3", "p5"},
       "p3",
       {}},
      {"Shift-Alt-Down moves it down too",
       "p3",
       Qt::Key_Down,
       Qt::AltModifier | Qt::ShiftModifier,
       false,
       {"p1", "p2", "p4", "p3", "p5"},
       "p3",
       {}},
      {"Up on the first keeps it", "p1", Qt::Key_Up, {}, false, start, "p1", {}},
      {"Alt-Up on the first changes nothing",
       "p1",
       Qt::Key_Up,
       Qt::AltModifier,
       false,
       start,
       "p1",
       {}},
      {"Down on the last keeps it", "p5", Qt::Key_Down, {}, false, start, "p5", {}},
      {"Alt-Down on the last changes nothing",
       "p5",
       Qt::Key_Down,
       Qt::AltModifier,
       false,
       start,
       "p5",
       {}},
      {"Delete asks to remove", "p3", Qt::Key_Delete, {}, false, start, "p3", "p3"},
      {"Backspace asks to remove", "p2", Qt::Key_Backspace, {}, false, start, "p2", "p2"},
      {"Alt-Delete asks the same", "p4", Qt::Key_Delete, Qt::AltModifier, false, start, "p4", "p4"},
      {"a held key acts once", "p3", Qt::Key_Down, {}, true, start, "p3", {}},
  };
  // The cases share one studio and step, so each must leave the parts as it found them. The check
  // of the starting order stops the test if the restoring at the end of the loop went wrong.
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    ASSERT_EQ(partIDs(), start);
    // The flag outlives the case that set it: without this, the held-key case would still find p4
    // from the Alt-Delete case before it.
    model->removing.set(std::nullopt);
    model->part.set(SceneID(each.selected));
    // Lets the board take up the new selection before the key arrives, so the pick read below is
    // the result of the key.
    settleAll();
    press(each.key, each.modifiers, each.repeat);
    EXPECT_EQ(partIDs(), each.order);
    EXPECT_EQ(model->part.get(), std::optional(SceneID(each.after)));
    EXPECT_EQ(rig->board().picked(), std::optional(SceneID(each.after)));
    EXPECT_EQ(model->removing.get(),
              each.removing ? std::optional(SceneID(*each.removing)) : std::nullopt);
    EXPECT_EQ(rig->said(), std::nullopt) << "a move that changes nothing says nothing";
    // The order as it was, for the next row.
    if (partIDs() != start) {
      // Index 2 is the home of p3, the part moved in each case that changes the order. A new case
      // that moves another part would need its own index here, or the next case stops at its first
      // check.
      rig->sunday().move(SceneID(each.after), 2);
      settleAll();
    }
  }
  // A key the panel does not take passes on.
  QKeyEvent other(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  // Sent directly and not through press(), which keeps its event to itself. Qt offers an
  // unaccepted key to the parent widgets in turn, so a false answer also means none of them took
  // it.
  QApplication::sendEvent(&step->list(), &other);
  EXPECT_FALSE(other.isAccepted());
}

TEST_F(OrderOfServiceStepTest, RowsSayWhatIsOnScreenAndFollowTheOrderAfterAMove) {
  // Has two pictures as well as its sound entry, so it could equally say "2 on screen": the row
  // shows that the sound warning takes the place of the count.
  SceneCore::Scene quiet = ScenesFixtures::namedScene(
      "quiet", "Quiet prayer", "Prayer",
      {ShowBuilders::picture("front", "camA"), ShowBuilders::picture("side", "camB")});
  quiet.sound = {{StreamBase::SourceID("mic"), false, std::nullopt}};
  SceneCore::Scene sermon = ScenesFixtures::namedScene(
      "sermon", "Sermon", "Sermon",
      {ShowBuilders::picture("pulpit", "camA"), ShowBuilders::picture("wide", "camB")});
  SceneCore::Scene empty = ScenesFixtures::namedScene("empty", "Empty", "Custom");
  openParts({quiet, sermon, empty});
  makeStep();

  ASSERT_EQ(partIDs(), (IDs{"quiet", "sermon", "empty"}));
  ASSERT_EQ(step->list().rowCount(), 3);
  const struct {
    int position;
    const char* status;
    bool warn;
  } rows[] = {{1, "No sound", true}, {2, "2 on screen", false}, {3, "0 on screen", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.position);
    EditableRow* shown = rowAt(row.position);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->inputs().status, std::optional<std::string>(row.status));
    EXPECT_EQ(shown->inputs().warn, row.warn);
    EXPECT_EQ(shown->inputs().height, 44);
    EXPECT_EQ(shown->objectName().toStdString(), "sunday.part." + std::to_string(row.position));
  }
  EXPECT_EQ(lineText("sunday.parts.count"), "3 parts");
  // The test has chosen no part, so the mark on row 1 is the step's own choice.
  EXPECT_EQ(markedRows(), (std::vector<int>{1}));

  // Every row's menu: all seven, in order, whatever its place.
  for (int position = 1; position <= 3; ++position) {
    std::vector<std::string> titles;
    for (const auto& action : rowAt(position)->inputs().menu) titles.push_back(action.title);
    EXPECT_EQ(titles, (IDs{"Rename", "Duplicate", "Move up", "Move down", "Remove\u2026",
                           "Save as our usual Sunday", "Reset to the usual service\u2026"}));
  }

  // "Move up" on the first changes nothing and says nothing.
  chooseMenu(1, "Move up");
  EXPECT_EQ(partIDs(), (IDs{"quiet", "sermon", "empty"}));
  EXPECT_EQ(rig->said(), std::nullopt);

  // A move: the rows follow, their identifiers renumbered by place, the selection by id.
  chooseMenu(1, "Move down");
  EXPECT_EQ(partIDs(), (IDs{"sermon", "quiet", "empty"}));
  EXPECT_EQ(rowNames(), (IDs{"Sermon", "Quiet prayer", "Empty"}));
  // Looked up again by name after the move, because the name belongs to the place: "sunday.part.2"
  // was the sermon's row and is now the quiet prayer's.
  auto* second = inStep<EditableRow>("sunday.part.2");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->inputs().name, "Quiet prayer");
  EXPECT_EQ(markedRows(), (std::vector<int>{2}));
  grab("order");

  // Duplicate selects the copy, right after the part it copies.
  chooseMenu(1, "Duplicate");
  // The parts are now sermon, its copy, quiet and empty, which is why the menu choices below reach
  // "quiet" at row 3.
  ASSERT_EQ(rig->scenes().size(), 4u);
  const SceneCore::Scene& copy = rig->scenes()[1];
  EXPECT_EQ(copy.name, "Sermon copy");
  EXPECT_EQ(model->part.get(), std::optional(copy.id));
  EXPECT_EQ(rig->board().picked(), std::optional(copy.id));
  EXPECT_EQ(markedRows(), (std::vector<int>{2}));

  // The menu's questions are flags on the screen's state; saving the usual needs none.
  chooseMenu(3, "Rename");
  EXPECT_EQ(model->renaming.get(), std::optional(SceneID("quiet")));
  chooseMenu(3, "Remove\u2026");
  EXPECT_EQ(model->removing.get(), std::optional(SceneID("quiet")));
  chooseMenu(1, "Reset to the usual service\u2026");
  EXPECT_TRUE(model->resettingUsual.get());
  // Shows that no usual service was stored beforehand, so the one found after the menu choice
  // comes from that choice.
  ASSERT_FALSE(rig->sunday().usual().has_value());
  chooseMenu(1, "Save as our usual Sunday");
  ASSERT_TRUE(rig->sunday().usual().has_value());
  EXPECT_EQ(rig->sunday().usual()->scenes.size(), 4u);

  // The buttons under the list act on the selected part.
  model->part.set(SceneID("empty"));
  settleAll();
  clickIn("sunday.detail.rename");
  EXPECT_EQ(model->renaming.get(), std::optional(SceneID("empty")));
  clickIn("sunday.detail.remove");
  EXPECT_EQ(model->removing.get(), std::optional(SceneID("empty")));
  clickIn("sunday.detail.duplicate");
  // Four parts and the new copy make five, which also shows that the click on remove above took
  // nothing away.
  EXPECT_EQ(rig->scenes().size(), 5u);
  EXPECT_EQ(rig->scenes()[4].name, "Empty copy");
  EXPECT_EQ(model->part.get(), std::optional(rig->scenes()[4].id));
  clickIn("sunday.part.add");
  EXPECT_TRUE(model->addingPart.get());
}

TEST_F(OrderOfServiceStepTest, ADraggedRowLandsAtTheIndexOfItsSlot) {
  openParts(numberedParts(4));
  makeStep();
  model->part.set(SceneID("p2"));
  settleAll();
  // Takes a position and a slot counted from 0, with slot 4 as the gap after the last of the four
  // rows. An ASSERT that fails in here leaves only the lambda, and the test goes on to the checks
  // after it.
  const auto dragTo = [&](int position, int slot) {
    QovVovividir::ReorderList& list = step->list().list();
    // Read afresh for each drag, since the previous one changed the order of the rows.
    const std::vector<QovVovividir::ReorderList::Row>& rows = list.rows();
    ASSERT_EQ(rows.size(), 4u);
    QovVovividir::LayerHandle* handle = nullptr;
    for (QWidget* child :
         rows[static_cast<std::size_t>(position)].widget->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<QovVovividir::LayerHandle*>(child)) handle = found;
    }
    ASSERT_NE(handle, nullptr);
    // The slot's height: above the row at the slot, below the last row for the last slot.
    const QRect above = slot < 4 ? rows[static_cast<std::size_t>(slot)].widget->geometry()
                                 : rows[3].widget->geometry();
    // Two pixels below a row's top is still in its upper part, so the drop counts as the gap above
    // that row. The last gap has no row beneath it and is reached from just below row 3.
    const double y = slot < 4 ? above.top() + 2 : above.bottom() + 4;
    LayersFixtures::Grip grip(*handle, list);
    grip.to(QPointF(40, y));
    grip.release();
    settleAll();
  };
  // Slot 3 becomes index 2 once p1 is lifted out, so p1 lands between p3 and p4.
  dragTo(0, 3);
  EXPECT_EQ(partIDs(), (IDs{"p2", "p3", "p1", "p4"}));
  // Moving up needs no correction: p4 goes from index 3 to index 1, as the slot says.
  dragTo(3, 1);
  EXPECT_EQ(partIDs(), (IDs{"p2", "p4", "p3", "p1"}));
  EXPECT_EQ(model->part.get(), std::optional(SceneID("p2"))) << "the selection is held by id";
  // p2 started in row 2, so a selection kept by place would mark row 2 here.
  EXPECT_EQ(markedRows(), (std::vector<int>{1}));
  EXPECT_EQ(rig->said(), std::nullopt);
}

TEST_F(OrderOfServiceStepTest, TheSelectionAndTheBoardsPickFollowEachOther) {
  openParts(numberedParts(4));
  // On appearing the board's pick is taken.
  model = std::make_unique<ThisSundayModel>(defaults);
  // Picked before the step exists, with a new model in which the test has set no part, so p3 can
  // reach the model only through the step's own start. The model is replaced before makeStep
  // because the step is built on a reference to it.
  rig->board().pick(SceneID("p3"));
  makeStep();
  EXPECT_EQ(model->part.get(), std::optional(SceneID("p3")));
  EXPECT_EQ(markedRows(), (std::vector<int>{3}));

  // Either side's change reaches the other, once.
  model->part.set(SceneID("p2"));
  settleAll();
  EXPECT_EQ(rig->board().picked(), std::optional(SceneID("p2")));
  rig->board().pick(SceneID("p4"));
  settleAll();
  EXPECT_EQ(model->part.get(), std::optional(SceneID("p4")));
  EXPECT_EQ(markedRows(), (std::vector<int>{4}));
  ASSERT_NE(step->list().note(), nullptr);
  EXPECT_EQ(step->list().note()->part(), SceneID("p4"));

  // The selected part removed: the one now at its place, else the one before.
  model->part.set(SceneID("p2"));
  settleAll();
  // p2 stood at index 1, and p3 moves up into that index, so p3 is selected.
  rig->sunday().remove(SceneID("p2"));
  settleAll();
  EXPECT_EQ(partIDs(), (IDs{"p1", "p3", "p4"}));
  EXPECT_EQ(model->part.get(), std::optional(SceneID("p3")));
  EXPECT_EQ(rig->board().picked(), std::optional(SceneID("p3")));
  ASSERT_NE(step->detail().body(), nullptr) << "the detail never stands empty";
  model->part.set(SceneID("p4"));
  settleAll();
  // p4 is last, at index 2 of p1, p3, p4. Nothing moves into its index, so the selection falls
  // back to p3, now in row 2.
  rig->sunday().remove(SceneID("p4"));
  settleAll();
  EXPECT_EQ(model->part.get(), std::optional(SceneID("p3")));
  EXPECT_EQ(markedRows(), (std::vector<int>{2}));
}

TEST_F(OrderOfServiceStepTest, APartThatIsGoneOrNoPartsAtAllFallBack) {
  openParts(numberedParts(3));
  // A part named by the model that the show no longer holds: the first shows as selected.
  step.reset();
  // Both sides name the missing part, so neither can supply a valid one. The step has to choose p1
  // and write it back to the model and the board.
  model->part.set(SceneID("gone"));
  rig->board().pick(SceneID("gone"));
  makeStep();
  EXPECT_EQ(markedRows(), (std::vector<int>{1}));
  EXPECT_EQ(rig->board().picked(), std::optional(SceneID("p1")));
  EXPECT_EQ(model->part.get(), std::optional(SceneID("p1")));
  ASSERT_NE(step->list().note(), nullptr);
  EXPECT_EQ(step->list().note()->part(), SceneID("p1"));

  // Every part removed: no rows, no buttons, no note, the keys pass on.
  for (const char* id : {"p1", "p2", "p3"}) rig->sunday().remove(SceneID(id));
  settleAll();
  EXPECT_EQ(step->list().rowCount(), 0);
  EXPECT_EQ(lineText("sunday.parts.count"), "0 parts");
  EXPECT_EQ(step->list().note(), nullptr);
  auto* rename = inStep<QWidget>("sunday.detail.rename");
  ASSERT_NE(rename, nullptr);
  // The button still exists and is only hidden. isVisibleTo asks about its state within the step,
  // whether or not the window itself is on screen.
  EXPECT_FALSE(rename->isVisibleTo(step.get()));
  // Up is a key the list takes when it has parts, unlike the Left key tried earlier, so here it is
  // the lack of rows that lets it pass.
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QApplication::sendEvent(&step->list(), &up);
  EXPECT_FALSE(up.isAccepted());

  // A step that appears over no parts clears the model's part.
  step.reset();
  settleAll();
  makeStep();
  EXPECT_EQ(model->part.get(), std::nullopt);
  grab("no-parts");
}

TEST_F(OrderOfServiceStepTest, ALongNameStaysOnOneCutLine) {
  // Too long for any row, and with a line break and right-to-left letters at the end, to try the
  // height and the width of the row together.
  std::string name(10'000, 'a');
  name += "\nsecond line \u05e9\u05dc\u05d5\u05dd";
  openParts({ScenesFixtures::namedScene("long", name, "Worship")});
  // One pixel below the width at which the list grows, so the name is cut in the narrower list of
  // 300.
  makeStep({1099, 700});
  EXPECT_EQ(step->list().width(), 300);
  EditableRow* row = rowAt(1);
  ASSERT_NE(row, nullptr);
  EXPECT_LE(row->width(), 300);
  EXPECT_EQ(row->height(), 44);
  const QovVovividir::OneLineText* shownName = nullptr;
  // The kit's one-line text has no meta-object of its own: found among the widgets by cast.
  for (const QWidget* child : row->findChildren<QWidget*>()) {
    const auto* text = dynamic_cast<const QovVovividir::OneLineText*>(child);
    // The row may hold other one-line texts, so the name is recognised by its first letters.
    if (text != nullptr && text->text().startsWith(QStringLiteral("aaaa"))) shownName = text;
  }
  ASSERT_NE(shownName, nullptr);
  const QString drawn = shownName->drawnText();
  EXPECT_FALSE(drawn.contains(QChar('\n')));
  EXPECT_TRUE(drawn.endsWith(QChar(0x2026))) << "cut";
  // The full name has over 10,000 characters; a small bound shows that the drawn text itself was
  // shortened and not merely clipped at the row's edge.
  EXPECT_LT(drawn.size(), 100);
  // Crosses the threshold on a step already shown, so the width must be worked out again on a
  // resize and not just when the step is built.
  step->resize(1100, 700);
  settleAll();
  EXPECT_EQ(step->list().width(), 340);
}

}  // namespace
