// The live window's layer list over a church's real studio: what the header, the rows and the
// empty box show for each listing, the drag reordering and its order note, the remove and
// rename questions, the window's keys during a drag, and what survives reopening the studio.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <map>
#include <string>
#include <vector>

#include "QovVovividir/Account/LiveParts.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Rows/RowMenu.h"
#include "QovVovividir/Kit/Sheets/RenameDialog.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Layers/List/LayersFixture.h"
#include "QovVovividir/Layers/List/SwitchHalf.h"
#include "QovVovividir/Live/Window/LiveKeys.h"
#include "QovVovividir/Live/Window/LiveView.h"
#include "QovVovividir/Support/Grabs.h"
#include "SceneCore/Scene/Editing/SceneOperation.h"
#include "Studio/Setup/SetupAnswers.h"

namespace {

using LayersFixtures::LayersTest;
using QovVovividir::LayerRow;
using StreamBase::LayerID;
using StreamBase::SceneID;
using State = Studio::LayerItem::State;

// Adds lookups by object name to the shared fixture. They search the window anew at every call, so
// after a change they find the widgets of that moment.
class LayersSectionTest : public LayersTest {
 protected:
  QString textOf(const char* name) const {
    // A named text may be either kind of widget, so both are tried. If neither fits, the test
    // fails and gets an empty string to carry on with.
    if (auto* line = dynamic_cast<QovVovividir::OneLineText*>(named(name))) return line->text();
    if (auto* label = dynamic_cast<QLabel*>(named(name))) return label->text();
    ADD_FAILURE() << "no text " << name;
    return {};
  }
  QAbstractButton* half(const char* name) const {
    // Null when the name is absent or belongs to something that is not a button. Call it for a
    // half only while the switch is shown.
    return dynamic_cast<QAbstractButton*>(named(name));
  }
  // The list's scroll view, by whichever of its two names it carries now.
  QScrollArea* rowsView() const {
    if (auto* rows = window.findChild<QScrollArea*>("layers.list.rows")) return rows;
    return window.findChild<QScrollArea*>("layers.list.next.rows");
  }

  // Asks for a new name through the row's menu and answers the dialog with `typed`.
  QovVovividir::RenameDialog* askRename(const std::string& id) {
    LayerRow* shownRow = row(id);
    EXPECT_NE(shownRow, nullptr) << id;
    if (shownRow == nullptr) return nullptr;
    // Triggers the action straight from the row's menu without opening it on screen. The dialog
    // comes back still open, so the caller fills in the field and then confirms or cancels.
    for (QAction* action : shownRow->menu().actions()) {
      if (action->text() == "Rename") action->trigger();
    }
    // The dialog is looked up only after pending events have run, as the request has to reach the
    // section first.
    settle();
    return section->renameDialog();
  }
};

// Walks one studio through a chain of steps. Each starts from what the one before left, so the
// order of the table matters and a new step has to fit its neighbours.
TEST_F(LayersSectionTest, TheHeaderAndTheSwitchFollowWhatTheStudioLists) {
  show();
  // The last ID is not among the layers that the show lists for the scene: it is the row of the
  // Holding slide under it.
  const std::vector<std::string> welcome{"welcome-name", "welcome-front", "welcome-side",
                                         "welcome-hold"};
  const std::vector<std::string> sermon{"sermon-words", "sermon-side", "sermon-front",
                                        "sermon-hold"};
  const struct {
    const char* name;
    std::function<void()> step;
    std::optional<QString> detail;    // none: no scene name in the header
    std::optional<QString> liveHalf;  // none: no switch
    QString nextHalf;
    bool nextChosen;
    const char* rowsName;
    std::vector<std::string> rows;
  } steps[] = {
      {"opened: welcome in Next, nothing on air", [] {}, "welcome", std::nullopt, "", false,
       "layers.list.rows", welcome},
      {"welcome on air and in Next", [&] { welcomeOnAir(); }, "welcome", std::nullopt, "", false,
       "layers.list.rows", welcome},
      {"sermon in Next", [&] { rig->switcher().putInNext(SceneID("sermon")); }, std::nullopt,
       "Live: welcome", "Next: sermon", false, "layers.list.rows", welcome},
      {"Next chosen", [&] { QTest::mouseClick(half("layers.list.next"), Qt::LeftButton); },
       std::nullopt, "Live: welcome", "Next: sermon", true, "layers.list.next.rows", sermon},
      {"Live chosen again", [&] { QTest::mouseClick(half("layers.list.live"), Qt::LeftButton); },
       std::nullopt, "Live: welcome", "Next: sermon", false, "layers.list.rows", welcome},
      {"Next chosen, then welcome in Next again",
       [&] {
         // The choice of Next outlasts the switch. With welcome on air and in Next again there is
         // nothing to switch between, so the halves go, yet the list keeps its Next name.
         rig->layers().showList(true);
         rig->switcher().putInNext(SceneID("welcome"));
       },
       "welcome", std::nullopt, "", false, "layers.list.next.rows", welcome},
  };
  for (const auto& each : steps) {
    SCOPED_TRACE(each.name);
    each.step();
    settle();
    // A scene name and the switch take turns in the header: the name stands while there is one
    // scene to list, and the two halves replace it once Live and Next differ.
    EXPECT_EQ(shown("layers.scene"), each.detail.has_value());
    if (each.detail) {
      EXPECT_EQ(textOf("layers.scene"), *each.detail);
    }
    EXPECT_EQ(shown("layers.list.live"), each.liveHalf.has_value());
    if (each.liveHalf) {
      // Read only when the switch is expected, because the half may be missing otherwise.
      EXPECT_EQ(half("layers.list.live")->text(), *each.liveHalf);
      EXPECT_EQ(half("layers.list.next")->text(), each.nextHalf);
      EXPECT_EQ(half("layers.list.next")->isChecked(), each.nextChosen);
      EXPECT_EQ(half("layers.list.live")->isChecked(), !each.nextChosen);
    }
    // One scroll view is found under one of two names, and the name tells which listing is on
    // screen.
    ASSERT_NE(rowsView(), nullptr);
    EXPECT_EQ(rowsView()->objectName(), each.rowsName);
    EXPECT_TRUE(rowsView()->isVisibleTo(&window));
    EXPECT_FALSE(shown("layers.empty"));
    EXPECT_EQ(rowIDs(), each.rows);
    for (const std::string& id : each.rows) {
      EXPECT_TRUE(row(id) && row(id)->isVisibleTo(&window)) << id;
    }
    if (std::string(each.name) == "sermon in Next") {
      ViewTests::saveGrab(window, "Layers", "switch");
    }
  }
}

TEST_F(LayersSectionTest, NothingListedShowsTheEmptyBoxWithNoButton) {
  // Nothing is on air but the Holding slide, so with Next emptied too there is no scene left to
  // list.
  ASSERT_EQ(send(ProgramFixtures::emptyNext()), std::nullopt);
  show();
  ASSERT_EQ(rig->listing(), Studio::LayerListing::none());
  EXPECT_TRUE(shown("layers.empty"));
  EXPECT_EQ(textOf("layers.empty"), "No scene picked yet");
  EXPECT_FALSE(shown("layers.empty.add"));
  EXPECT_FALSE(shown("layers.scene"));
  // The list is hidden, not deleted, while the box is shown, which is why rowsView() still finds
  // it.
  EXPECT_FALSE(rowsView()->isVisibleTo(&window));
  ViewTests::saveGrab(window, "Layers", "empty-nothing-listed");

  // A scene in Next again brings its rows back.
  rig->switcher().putInNext(SceneID("prayer"));
  settle();
  EXPECT_FALSE(shown("layers.empty"));
  EXPECT_TRUE(row("prayer-front") != nullptr);
}

TEST_F(LayersSectionTest, AddLayerAsksTheWindowAndClearAllTakesTheGraphicsOff) {
  welcomeOnAir();
  show();
  ASSERT_EQ(item("welcome-name")->state, State::onAir);
  QTest::mouseClick(dynamic_cast<QAbstractButton*>(named("layers.add")), Qt::LeftButton);
  // The button only raises a flag in the shared model; opening something to add a layer is left to
  // the window.
  EXPECT_TRUE(model.addLayer.get());

  QTest::mouseClick(dynamic_cast<QAbstractButton*>(named("layers.clearall")), Qt::LeftButton);
  settle();
  // Clear all must take off the lower third but leave the cameras, or the picture itself would go
  // with the graphics.
  EXPECT_NE(item("welcome-name")->state, State::onAir) << "the lower third went off air";
  EXPECT_EQ(item("welcome-front")->state, State::onAir) << "the cameras stay";
}

TEST_F(LayersSectionTest, TheRecordingOnlyBadgeShowsWhileSomethingElseStreams) {
  show();
  EXPECT_FALSE(shown("layers.recordingonly"));
  Studio::SetupAnswers answers;
  // The badge hangs on the setup answer about who sends the stream, so it has to appear in a
  // section that is already open.
  answers.sender = Studio::SetupAnswers::Sender::somethingElse;
  rig->setup().answer(answers, false);
  settle();
  ASSERT_TRUE(shown("layers.recordingonly"));
  EXPECT_EQ(textOf("layers.recordingonly"), "RECORDING ONLY");
  ViewTests::saveGrab(window, "Layers", "recording-only");
}

TEST_F(LayersSectionTest, AChangedProgramChangesTheRowsInPlace) {
  rig->switcher().putInNext(SceneID("welcome"));
  show();
  std::map<std::string, LayerRow*> before;
  // Keeps each row's address. The same address later means the row was updated in place, so focus
  // or a drag in it would not be lost.
  for (const std::string& id : rowIDs()) before[id] = row(id);

  // A drag on the Next monitor: a new program state at every move.
  const SceneCore::ViewMapping view{960, 540};
  rig->layers().press({480, 270}, view, {});
  // The press is at the middle of the 960 by 540 view, and five steps of 10 carry it from x 480 to
  // 530. Settling after each one gives the list its chance to react to every state in between.
  for (int step = 1; step <= 5; ++step) {
    rig->layers().drag({480.0 + 10 * step, 270}, {});
    settle();
  }
  rig->layers().release();
  rig->layers().select(LayerID("welcome-side"));
  rig->layers().eye(LayerID("welcome-front"), false);
  settle();
  // Covers the drag, the selection and the eye together: none of these may replace a row.
  for (const auto& [id, shownRow] : before) EXPECT_EQ(row(id), shownRow) << id;
  EXPECT_TRUE(row("welcome-side")->inputs().selected);
  EXPECT_FALSE(row("welcome-front")->inputs().item.eye);

  // A layer that goes takes only its own row with it.
  rig->layers().remove(LayerID("welcome-front"));
  settle();
  // After the removal the stored address of this row must not be followed any more; the loop below
  // compares just the three that stay.
  EXPECT_EQ(row("welcome-front"), nullptr);
  for (const char* kept : {"welcome-name", "welcome-side", "welcome-hold"}) {
    EXPECT_EQ(row(kept), before[kept]) << kept;
  }
}

// Runs its cases one after another on the same scene without putting the order back. Each case
// reads the current rows first, and its expected order is given by index into those. After the
// first case the rows are front, name, side, hold, so the second lifts index 2, the side camera,
// and expects side, front, name, hold.
TEST_F(LayersSectionTest, ADroppedRowMovesItsLayerToTheSlotItLandsIn) {
  show();
  // Where each case's row lands, given the frames of the rows before the drag.
  const struct {
    const char* name;
    int from;
    std::function<double(const std::vector<QRectF>&)> y;
    std::vector<int> order;  // the rows' new order, by their index before the drag
  } cases[] = {
      {"the top row just past the second's middle",
       0,
       [](const std::vector<QRectF>& rows) { return rows[1].center().y() + 1; },
       {1, 0, 2, 3}},
      {"a row to the top",
       2,
       [](const std::vector<QRectF>& rows) { return rows[0].top() - 4; },
       {2, 0, 1, 3}},
      {"the top row to the bottom",
       0,
       [](const std::vector<QRectF>& rows) { return rows[3].bottom() + 4; },
       {1, 2, 3, 0}},
      {"a row where it was",
       1,
       [](const std::vector<QRectF>& rows) { return rows[1].center().y(); },
       {0, 1, 2, 3}},
      {"a drop far outside",
       0,
       [](const std::vector<QRectF>& rows) { return rows[3].bottom() + 900; },
       {0, 1, 2, 3}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    const std::vector<std::string> ids = rowIDs();
    std::vector<QRectF> frames;
    // Taken before the grip is pressed, as the drop height is worked out from where the rows lay
    // at rest.
    for (const std::string& id : ids) frames.push_back(frameOf(id));
    auto held = grip(ids[static_cast<std::size_t>(each.from)]);
    ASSERT_NE(held, nullptr);
    // The x of 40 only has to lie inside the list; the cases differ in height. A drop 4 points
    // past the last row still counts as the bottom, while 900 points past it cancels the move.
    held->to(QPointF(40, each.y(frames)));
    // The flag is up only between the start of the drag and its end, and the window's keys depend
    // on it.
    EXPECT_TRUE(model.reordering.get()) << "the window's keys hold still during the drag";
    held->release();
    EXPECT_FALSE(model.reordering.get());
    settle();
    std::vector<std::string> expected;
    // Turns indexes into IDs: with ids name, front, side, hold, the order 1, 0, 2, 3 gives front,
    // name, side, hold.
    for (const int index : each.order) expected.push_back(ids[static_cast<std::size_t>(index)]);
    EXPECT_EQ(rowIDs(), expected);
    EXPECT_EQ(savedIDs("welcome"), expected);
    // No message from the studio means that no move was refused, including the drops that changed
    // nothing.
    EXPECT_EQ(rig->said(), std::nullopt);
    std::vector<LayerID> listed;
    // The widgets are checked apart from the studio's listing, since a list could pass the move on
    // and still show its rows in the old order.
    for (const auto& shownRow : section->list().rows()) listed.push_back(shownRow.id);
    EXPECT_EQ(listed.size(), expected.size());
    for (std::size_t index = 0; index < listed.size(); ++index) {
      EXPECT_EQ(listed[index].rawValue, expected[index]);
    }
  }
}

TEST_F(LayersSectionTest, AReorderOfTheSceneOnAirWaitsForTheTakeAndSaysSo) {
  // Welcome is now both on air and in Next. The drag edits the waiting order and leaves the one on
  // air as it is, which is the difference the note reports.
  welcomeOnAir();
  show();
  EXPECT_FALSE(shown("layers.ordernote"));
  const std::vector<std::string> onAir = rowIDs();

  auto held = grip("welcome-name");
  // One point past the middle of the second row is enough to land below it.
  held->to(QPointF(40, frameOf("welcome-front").center().y() + 1));
  held->release();
  settle();
  EXPECT_EQ(rowIDs(), (std::vector<std::string>{"welcome-front", "welcome-name", "welcome-side",
                                                "welcome-hold"}));
  EXPECT_EQ(ProgramFixtures::layerIDs(rig->state().live.side.composition.layers)[0], "welcome-name")
      << "the picture on air keeps its order";
  ASSERT_TRUE(shown("layers.ordernote"));
  EXPECT_EQ(textOf("layers.ordernote"), "Order changes on Take");
  ViewTests::saveGrab(window, "Layers", "order-note");

  // Dragged back, the orders match again.
  held = grip("welcome-name");
  // Four points above the first row lands in the top slot and undoes the first drag. The note must
  // then go, as it compares the two orders and does not remember that a drag took place.
  held->to(QPointF(40, frameOf("welcome-front").top() - 4));
  held->release();
  settle();
  EXPECT_EQ(rowIDs(), onAir);
  EXPECT_FALSE(shown("layers.ordernote"));

  held = grip("welcome-side");
  held->to(QPointF(40, frameOf("welcome-name").top() - 4));
  held->release();
  settle();
  EXPECT_TRUE(shown("layers.ordernote"));
  // The side camera now lies on top in the waiting scene alone; the Take copies that order to air,
  // so nothing is left to announce.
  rig->switcher().take();
  settle();
  EXPECT_FALSE(shown("layers.ordernote")) << "the Take brought the new order on air";
}

TEST_F(LayersSectionTest, MidDragTheKeysLeaveTheProgramAloneAndEscapeCancelsTheDrag) {
  welcomeOnAir();
  // With another scene waiting, a take would change what is on air. If Next held welcome as well,
  // a Space that slipped through might not be noticed.
  rig->switcher().putInNext(SceneID("sermon"));
  show();
  QovVovividir::LiveKeys keys;
  keys.install(*rig, model);
  window.activateWindow();
  // Waits for the window system to activate the window, so that the key presses below do not run
  // ahead of it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // A full copy of the live side, so that any change to it during the drag is caught, not just a
  // different scene.
  const SceneCore::Live before = rig->state().live;
  const std::vector<std::string> order = rowIDs();

  auto held = grip("welcome-name");
  held->to(QPointF(40, frameOf("welcome-side").center().y() + 1));
  ASSERT_TRUE(section->list().state().dragging());
  QTest::keyClick(&window, Qt::Key_Space);
  settle();
  EXPECT_EQ(rig->state().live, before) << "Space took nothing";
  EXPECT_TRUE(section->list().state().dragging());
  // The first Escape belongs to the drag and must stop there. Were it passed on as well, it would
  // also clear the graphics from air in the middle of a service.
  QTest::keyClick(&window, Qt::Key_Escape);
  settle();
  EXPECT_FALSE(section->list().state().dragging()) << "Escape cancelled the drag";
  EXPECT_FALSE(model.reordering.get());
  EXPECT_EQ(rig->state().live, before) << "and cleared no graphics";
  // The button is still down after the cancel, so the release comes late and must not be taken for
  // a drop.
  held->release();
  settle();
  EXPECT_EQ(rowIDs(), order) << "the cancelled drag moved nothing";

  ASSERT_EQ(item("welcome-name")->state, State::onAir);
  QTest::keyClick(&window, Qt::Key_Escape);
  settle();
  EXPECT_NE(item("welcome-name")->state, State::onAir) << "with no drag, Escape clears graphics";
  // The keys are a local object tied to the studio and the model, so they are removed before
  // either the object or the window goes.
  keys.remove();
}

// Removal stands last in the table because it takes the layer away for good; the two ways of
// declining need it to be there still.
TEST_F(LayersSectionTest, TheRemoveAlertConfirmsAndEveryCloseClearsTheRequest) {
  show();
  const struct {
    const char* name;
    std::function<void(QMessageBox&)> answer;
    bool removed;
  } cases[] = {
      {"Cancel", [](QMessageBox& box) { QTest::mouseClick(button(box, "Cancel"), Qt::LeftButton); },
       false},
      {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
      {"Remove", [](QMessageBox& box) { QTest::mouseClick(button(box, "Remove"), Qt::LeftButton); },
       true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    QTest::mouseClick(dynamic_cast<QAbstractButton*>(named("layers.welcome-front.remove")),
                      Qt::LeftButton);
    // The click sets the request in the model at once, whereas the box is looked for after
    // settling, since the section opens it in answer to the request.
    ASSERT_EQ(model.removing.get(), item("welcome-front"));
    settle();
    QMessageBox* box = openDialog<QMessageBox>("layers.removealert");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Remove Front camera from welcome?");
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    if (each.removed) {
      ViewTests::saveGrab(*box, "Layers", "remove-alert");
    }
    each.answer(*box);
    settle();
    // Every way of closing has to empty the request, or a later request for the same layer might
    // look like no change and bring up no box.
    EXPECT_EQ(model.removing.get(), std::nullopt);
    EXPECT_EQ(openDialog<QMessageBox>("layers.removealert"), nullptr);
    EXPECT_EQ(item("welcome-front").has_value(), !each.removed);
  }
}

TEST_F(LayersSectionTest, ARemovalAskedElsewhereGetsTheSameQuestion) {
  show();
  // Sets the request directly in the model with no row involved. The section must listen to the
  // model and not only to its own remove buttons.
  model.removing.set(item("welcome-side"));
  settle();
  QMessageBox* box = openDialog<QMessageBox>("layers.removealert");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "Remove Side camera from welcome?");
  // Withdrawn by whoever asked, the question goes.
  model.removing.set(std::nullopt);
  settle();
  EXPECT_EQ(openDialog<QMessageBox>("layers.removealert"), nullptr);
  EXPECT_TRUE(item("welcome-side").has_value());
}

TEST_F(LayersSectionTest, ARemovalConfirmedAfterTheLayerWentOnlySaysWhy) {
  show();
  model.removing.set(item("welcome-side"));
  settle();
  // The layer goes while its question is still open. The request in the model is untouched, so the
  // box stays and can still be answered.
  rig->layers().remove(LayerID("welcome-side"));
  settle();
  const std::vector<std::string> left = rowIDs();
  // Makes sure that the message found later comes from the late confirmation and not from the
  // removal just made.
  ASSERT_EQ(rig->said(), std::nullopt);
  QMessageBox* box = openDialog<QMessageBox>("layers.removealert");
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(button(*box, "Remove"), Qt::LeftButton);
  settle();
  EXPECT_EQ(rowIDs(), left);
  ASSERT_NE(rig->said(), std::nullopt);
  EXPECT_TRUE(shown("live.said"));
  EXPECT_EQ(textOf("live.said").toStdString(), *rig->said());
  // The request is cleared even though the removal was refused; otherwise the question would still
  // count as open.
  EXPECT_EQ(model.removing.get(), std::nullopt);
  ViewTests::saveGrab(window, "Layers", "message");
}

// The cases build on one another: "Wide shot" from the second is what the cancelled third must
// leave in place. In the last, a name of three spaces counts as no name, and the row falls back to
// "Front camera".
TEST_F(LayersSectionTest, ARenameGivesTheStudioTheNameAsTyped) {
  show();
  const struct {
    const char* name;
    QString typed;
    bool byReturn;
    bool cancelled;
    std::string stored;  // the row's name afterwards
  } cases[] = {
      {"spaces around it, by the button", "  Pulpit  ", false, false, "Pulpit"},
      {"by Return", "Wide shot", true, false, "Wide shot"},
      {"cancelled", "Ignored", false, true, "Wide shot"},
      {"spaces only: the layer's own name goes", "   ", false, false, "Front camera"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    const std::string before = item("welcome-front")->name;
    QovVovividir::RenameDialog* dialog = askRename("welcome-front");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->field().text().toStdString(), before) << "it starts with the name";
    EXPECT_EQ(dialog->field().placeholderText(), "Name");
    // The field opens with the present name in it, so it is emptied first; the typed text would
    // otherwise be added to that name.
    dialog->field().clear();
    QTest::keyClicks(&dialog->field(), each.typed);
    if (std::string(each.name) == "by Return") {
      ViewTests::saveGrab(*dialog, "Layers", "rename-dialog");
    }
    if (each.cancelled) {
      QTest::keyClick(&dialog->field(), Qt::Key_Escape);
    } else if (each.byReturn) {
      QTest::keyClick(&dialog->field(), Qt::Key_Return);
    } else {
      QTest::mouseClick(&dialog->confirm(), Qt::LeftButton);
    }
    settle();
    EXPECT_EQ(section->renameDialog(), nullptr);
    EXPECT_EQ(item("welcome-front")->name, each.stored);
    // The studio's item and the row's own copy are checked separately, because the row has to be
    // handed the new name to show it.
    EXPECT_EQ(row("welcome-front")->inputs().item.name, each.stored);
  }
}

TEST_F(LayersSectionTest, HugeAndManyLinedNamesStayOnOneLine) {
  show();
  // The height with an ordinary name is the measure for both long names below.
  const int height = row("welcome-front")->height();
  std::string lines;
  // Each round adds 16 characters plus its digits: 11,200 and 1,990 make 13,190, well over the
  // limit asserted next.
  for (int line = 0; line < 700; ++line) lines += "Line " + std::to_string(line) + "\nof a name ";
  ASSERT_GT(lines.size(), 10'000u);
  rig->layers().rename(LayerID("welcome-front"), lines);
  settle();
  EXPECT_EQ(row("welcome-front")->height(), height);

  model.removing.set(item("welcome-front"));
  settle();
  QMessageBox* box = openDialog<QMessageBox>("layers.removealert");
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->text().contains('\n'));
  EXPECT_TRUE(box->text().startsWith("Remove Line 0 of a name"));
  // The name is what gets shortened, not the finished sentence, so the scene and the question mark
  // are still there at the end.
  EXPECT_TRUE(box->text().endsWith(" from welcome?"));
  EXPECT_LT(box->text().size(), 200);
  ViewTests::saveGrab(*box, "Layers", "remove-alert-long-name");
  // Declines the removal, so that the layer and a free window are there for the rename that
  // follows.
  QTest::mouseClick(button(*box, "Cancel"), Qt::LeftButton);
  settle();

  // A 1 MiB name typed in: the field keeps what it can hold, and the studio takes that.
  QovVovividir::RenameDialog* dialog = askRename("welcome-front");
  ASSERT_NE(dialog, nullptr);
  // 1 << 20 is 1,048,576 characters. QLineEdit cuts text set this way to its maxLength, so that
  // length is what the studio is expected to store.
  dialog->field().setText(QString(1 << 20, 'x'));
  const auto most = static_cast<std::size_t>(dialog->field().maxLength());
  QTest::mouseClick(&dialog->confirm(), Qt::LeftButton);
  settle();
  const std::string stored = item("welcome-front")->name;
  EXPECT_EQ(stored.size(), most);
  // Compared inside EXPECT_TRUE, so a failure prints the short message and not both long strings.
  EXPECT_TRUE(stored == std::string(most, 'x')) << "only the field's characters";
  EXPECT_EQ(row("welcome-front")->height(), height);
}

// Starts from name, front, side, hold. The drag gives front, name, side, hold, and the removal of
// the side camera leaves front, name, hold, which is the order expected before and after
// reopening.
TEST_F(LayersSectionTest, ARenameARemovalAndAReorderSurviveReopeningTheStudio) {
  show();
  auto held = grip("welcome-name");
  held->to(QPointF(40, frameOf("welcome-front").center().y() + 1));
  held->release();
  settle();

  QTest::mouseClick(dynamic_cast<QAbstractButton*>(named("layers.welcome-side.remove")),
                    Qt::LeftButton);
  settle();
  QMessageBox* box = openDialog<QMessageBox>("layers.removealert");
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(button(*box, "Remove"), Qt::LeftButton);
  settle();

  QovVovividir::RenameDialog* dialog = askRename("welcome-front");
  ASSERT_NE(dialog, nullptr);
  dialog->field().setText("Pulpit");
  QTest::keyClick(&dialog->field(), Qt::Key_Return);
  settle();
  const std::vector<std::string> edited{"welcome-front", "welcome-name", "welcome-hold"};
  ASSERT_EQ(rowIDs(), edited);

  // The section refers to the studio, so it has to go before rig.reset(). With the pointer set to
  // null, show() builds a new one over the studio opened next.
  delete section;
  section = nullptr;
  settle();
  rig->shutdown();
  rig.reset();
  open();
  ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  // Puts welcome in Next explicitly, so the check does not rest on which scene the reopened studio
  // starts with.
  rig->switcher().putInNext(SceneID("welcome"));
  show();
  EXPECT_EQ(rowIDs(), edited);
  EXPECT_EQ(item("welcome-front")->name, "Pulpit");
  ASSERT_NE(row("welcome-front"), nullptr);
  EXPECT_EQ(row("welcome-front")->inputs().item.name, "Pulpit");
  EXPECT_EQ(row("welcome-side"), nullptr);
}

TEST_F(LayersSectionTest, GoneMidDragItLeavesTheWindowsKeysFree) {
  show();
  auto held = grip("welcome-name");
  held->to(QPointF(40, frameOf("welcome-side").center().y()));
  ASSERT_TRUE(model.reordering.get());
  // Drops the held grip without a release, so the drag is still running when the section goes. It
  // has to be dropped first because it refers to widgets inside the section.
  held.reset();
  delete section;
  section = nullptr;
  // Had the flag stayed up, the window's keys would go on holding still with no drag left to end.
  // The null pointer above keeps TearDown from deleting the section twice.
  EXPECT_FALSE(model.reordering.get());
}

TEST_F(LayersSectionTest, RowsCarryTheirStateChips) {
  welcomeOnAir();
  // Hidden in the copy waiting in Next: it leaves at the Take.
  using Op = SceneCore::SceneOperation;
  // The edit hides the camera in the saved scene while the picture on air keeps it. On air now but
  // gone after the Take is what the "leaves" state stands for.
  ASSERT_EQ(send(ProgramFixtures::sceneEdit(Op{Op::SeeCase{
                LayerID("welcome-side"), SceneCore::StackID::scene(SceneID("welcome")), false}})),
            std::nullopt);
  show();
  EXPECT_EQ(item("welcome-front")->state, State::onAir);
  EXPECT_EQ(item("welcome-side")->state, State::leaves);
  ViewTests::saveGrab(window, "Layers", "chips-live");
  rig->switcher().putInNext(SceneID("prayer"));
  rig->layers().showList(true);
  settle();
  EXPECT_EQ(item("prayer-front")->state, State::next);
  // The prayer scene has its side camera hidden from the start and it is not on air, so it is off,
  // while the visible front camera counts as next.
  EXPECT_EQ(item("prayer-side")->state, State::off);
  ViewTests::saveGrab(window, "Layers", "chips-next");
}

TEST_F(LayersSectionTest, TheLiveWindowShowsTheListTheSignedInViewGivesIt) {
  rig->setup().answer(Studio::SetupAnswers{}, false);
  // The first pass gives the view no parts and expects no list, which shows that the list in the
  // second pass comes from liveParts and is not built by the view itself.
  for (const bool given : {false, true}) {
    SCOPED_TRACE(given ? "with the live parts" : "without");
    auto view = std::make_unique<QovVovividir::LiveView>(
        main, *rig, defaults, "St Anne's", QovVovividir::LiveView::ForgetPIN{}, &model, nullptr,
        QovVovividir::LiveView::SignIn{},
        given ? QovVovividir::liveParts(main, *rig) : QovVovividir::LiveChildren{});
    view->resize(1440, 900);
    view->show();
    settle();
    QovVovividir::LayersSection* list = nullptr;
    for (QWidget* each : view->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<QovVovividir::LayersSection*>(each)) list = found;
    }
    EXPECT_EQ(list != nullptr, given);
    // The remaining checks need a list, so the pass without one ends here; a list missing from the
    // other pass has already failed the check above.
    if (list == nullptr) continue;
    EXPECT_TRUE(list->isVisible());
    auto* middle = view->findChild<QWidget*>("live.middle");
    // Being somewhere in the window is not enough: the list has to lie inside the middle column.
    EXPECT_TRUE(middle != nullptr && middle->isAncestorOf(list));
    auto* welcomeRow = view->findChild<QWidget*>("layers.welcome-front.select");
    EXPECT_TRUE(welcomeRow != nullptr && welcomeRow->isVisible());
    ViewTests::saveGrab(*view, "Layers", "live-window");
  }
}

}  // namespace
