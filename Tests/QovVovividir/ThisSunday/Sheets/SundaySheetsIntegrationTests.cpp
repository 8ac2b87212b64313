/*
 * Drives the sheets of the This Sunday screen through the model's flags: a test sets a flag, lets
 * the queued work settle, and then looks at which dialog is open. Answers are given by clicks and
 * keys inside that dialog, and their effect is read back from the flag, the studio's parts and the
 * message it last gave. The flags are the shared state, as setting one asks for a sheet and
 * closing the sheet clears it. Changes are seen only after settling, so each step settles before
 * it checks.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "QovVovividir/Pieces/Workspace/OfflineWorkspace.h"
#include "QovVovividir/Pieces/Workspace/WorkspaceModels.h"
#include "QovVovividir/Prepare/Scenes/AddSceneSheet.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/Support/SavedDestinations.h"
#include "QovVovividir/ThisSunday/Order/SundayPartsFixture.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "QovVovividir/ThisSunday/Sheets/SundaySheets.h"

namespace {

using QovVovividir::SundaySheets;
using QovVovividir::ThisSundayModel;
using StreamBase::SceneID;

// The screen's sheets over the church's real studio and its boards (a maker out of reach),
// presented over a window standing in for the screen from the screen's real model.
class SundaySheetsTest : public SundayPartsFixtures::SundayPartsTest {
 protected:
  // The parts are opened first, giving p1, p2 and p3, and the window has to be on screen before
  // the sheets are presented over it.
  void SetUp() override {
    SundayPartsTest::SetUp();
    openParts(SundayPartsFixtures::numberedParts(3));
    screen = std::make_unique<QWidget>();
    screen->resize(1200, 800);
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    // Nothing here deletes this object, and it works over the window it is given, so the pointer
    // must not be used once screen has been reset.
    sheets = new SundaySheets(*rig, *model, *screen, signInAgain);
    settleAll();
  }
  // The window goes first, while the model and studio its sheets use are still alive. The model
  // holds only a plain pointer to the workspace, so that is cleared before the workspace is
  // destroyed. The check on model covers a set-up that stopped before there was one.
  void TearDown() override {
    screen.reset();
    settleAll();
    if (model) model->workspace.set(nullptr);
    workspace.reset();
    SundayPartsTest::TearDown();
  }

  // Called only by tests that need the church's boards. The fixture keeps ownership and the model
  // just points at the workspace, so the two must be undone together, as TearDown does.
  void withWorkspace() {
    workspace = SundayPartsFixtures::offlineWorkspace(main, *rig, folders, folder / "Library",
                                                      folder / "Sermon upload");
    model->workspace.set(workspace.get());
    settleAll();
  }

  // The name of the sheet open now; empty when none is.
  std::string openName() const {
    QDialog* open = sheets->open();
    if (open == nullptr || !open->isVisible()) return {};
    return open->objectName().toStdString();
  }
  void escape() {
    QDialog* open = sheets->open();
    ASSERT_NE(open, nullptr);
    // A person's key press goes to the widget with the focus, so Escape is sent there and passes
    // up to the dialog if that widget does not take it. With no focus inside, the dialog gets it
    // directly.
    QWidget* target = open->focusWidget() != nullptr ? open->focusWidget() : open;
    QTest::keyClick(target, Qt::Key_Escape);
    settleAll();
  }
  void clickIn(const char* name) {
    QDialog* open = sheets->open();
    ASSERT_NE(open, nullptr);
    // A widget of that name which is not a button also ends as null here, so the assertion covers
    // both a missing and a wrong widget.
    auto* button = dynamic_cast<QAbstractButton*>(open->findChild<QWidget*>(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settleAll();
  }

  Platform::Observable<QovVovividir::SignInAction> signInAgain{QovVovividir::SignInAction()};
  std::unique_ptr<QovVovividir::WorkspaceModels> workspace;
  std::unique_ptr<QWidget> screen;
  SundaySheets* sheets = nullptr;
};

// Every flag opens its own sheet over the screen, and Escape ends it and clears the flag.
TEST_F(SundaySheetsTest, EachFlagOpensItsSheetAndEscapeClearsTheFlag) {
  // The deck and countdown choosers need the boards; without them their flags are dropped and no
  // sheet opens.
  withWorkspace();
  // The case that adds a key names "d1", so a destination with that id has to be saved first.
  ViewTests::saveDestination(*rig, "d1", Studio::SavedDestination::Kind::custom, "Church site",
                             "rtmp://127.0.0.1:1/live", std::nullopt);
  struct Case {
    const char* sheet;
    std::function<void()> set;
    std::function<bool()> isSet;
  };
  ThisSundayModel& m = *model;
  const SceneID part("p2");
  // Two flags may lead to the same sheet, as with adding and editing a name, so each case reads
  // back its own flag instead of relying on the sheet's name alone.
  const std::vector<Case> cases = {
      {"sunday.reset", [&] { m.resettingUsual.set(true); }, [&] { return m.resettingUsual.get(); }},
      {"sunday.remove", [&] { m.removing.set(part); },
       [&] { return m.removing.get().has_value(); }},
      {"sunday.rename", [&] { m.renaming.set(part); },
       [&] { return m.renaming.get().has_value(); }},
      {"sunday.addpart", [&] { m.addingPart.set(true); }, [&] { return m.addingPart.get(); }},
      {"sunday.change", [&] { m.changing.set(part); },
       [&] { return m.changing.get().has_value(); }},
      {"destination.sheet", [&] { m.addingKeyFor.set("d1"); },
       [&] { return m.addingKeyFor.get().has_value(); }},
      {"destination.sheet", [&] { m.addingDestination.set(true); },
       [&] { return m.addingDestination.get(); }},
      {"sunday.namesheet", [&] { m.nameEditing.set(part); },
       [&] { return m.nameEditing.get().has_value(); }},
      {"sunday.namesheet", [&] { m.addingName.set(true); }, [&] { return m.addingName.get(); }},
      {"deck.chooser", [&] { m.choosingDeck.set(true); }, [&] { return m.choosingDeck.get(); }},
      {"countdownpick", [&] { m.choosingCountdown.set(true); },
       [&] { return m.choosingCountdown.get(); }},
  };
  for (const Case& each : cases) {
    each.set();
    settleAll();
    // Fatal, because the steps below work on the open dialog, and a sheet left over from one case
    // would spoil the next.
    ASSERT_EQ(openName(), each.sheet);
    QDialog* open = sheets->open();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->windowModality(), Qt::WindowModal) << each.sheet;
    ViewTests::saveGrab(*open, "SundayScreen", std::string("sheet-") + each.sheet);
    escape();
    EXPECT_FALSE(each.isSet()) << each.sheet;
    EXPECT_EQ(openName(), "") << each.sheet;
  }
  EXPECT_EQ(rig->scenes().size(), 3u) << "no sheet changed the order of service";
}

// Flags set together open in turn, in their order; a flag cleared elsewhere closes its sheet; an
// earlier flag set while a later one's sheet is open waits.
TEST_F(SundaySheetsTest, OneSheetAtATimeInTheirOrderAndAClearedFlagClosesItsSheet) {
  // The flags are set in the opposite order to the one expected, and both before settling, so it
  // is the sheets' own order that puts renaming ahead of adding a name.
  model->addingName.set(true);
  model->renaming.set(SceneID("p1"));
  settleAll();
  EXPECT_EQ(openName(), "sunday.rename");
  escape();
  EXPECT_EQ(openName(), "sunday.namesheet");
  model->resettingUsual.set(true);
  settleAll();
  EXPECT_EQ(openName(), "sunday.namesheet") << "the open sheet stays";
  // No key or click is used here: clearing the flag alone closes the name sheet, and the reset
  // that was waiting opens in the same settling.
  model->addingName.set(false);
  settleAll();
  EXPECT_EQ(openName(), "sunday.reset");
  escape();
  EXPECT_FALSE(model->resettingUsual.get());
  EXPECT_EQ(openName(), "");

  // Without the church's boards the choosers cannot open: their flags go at once.
  model->choosingDeck.set(true);
  model->choosingCountdown.set(true);
  settleAll();
  EXPECT_EQ(openName(), "");
  EXPECT_FALSE(model->choosingDeck.get());
  EXPECT_FALSE(model->choosingCountdown.get());
}

// What the sheets do with their answers, in the studio's own words where it refuses.
TEST_F(SundaySheetsTest, TheSheetsActOnTheStudioAndSayItsRefusals) {
  model->removing.set(SceneID("gone"));
  settleAll();
  auto* title = dynamic_cast<QovVovividir::WrappedText*>(
      sheets->open()->findChild<QWidget*>(QStringLiteral("sunday.remove.title")));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text().toStdString(),
            Studio::SundayActions::removeQuestion(SundaySheets::gonePart));
  clickIn("sunday.remove.keep");
  EXPECT_FALSE(model->removing.get().has_value());

  model->removing.set(SceneID("p2"));
  settleAll();
  clickIn("sunday.remove.confirm");
  EXPECT_FALSE(model->removing.get().has_value());
  EXPECT_EQ(partIDs(), (std::vector<std::string>{"p1", "p3"}));

  model->renaming.set(SceneID("p1"));
  settleAll();
  auto* field = sheets->open()->findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text().toStdString(), "Part 1");
  // Only spaces are entered, so the studio refuses the name. The sheet closes and clears its flag
  // all the same, and the reason is found in what the studio said.
  field->setText(QStringLiteral("   "));
  QTest::keyClick(field, Qt::Key_Return);
  settleAll();
  EXPECT_FALSE(model->renaming.get().has_value());
  EXPECT_EQ(rig->said(), "Type a name for the part.");

  // With no part selected beforehand, the selection checked below can only come from the adding.
  model->part.set(std::nullopt);
  model->addingPart.set(true);
  settleAll();
  const std::string type = QovVovividir::AddSceneSheet::types().front().type;
  clickIn(("sunday.addpart.type." + type).c_str());
  EXPECT_FALSE(model->addingPart.get());
  // Three parts, less p2 removed above, plus the new one, makes three again.
  ASSERT_EQ(rig->scenes().size(), 3u);
  EXPECT_EQ(model->part.get(), rig->scenes().back().id) << "added at the end and selected";

  const std::vector<std::string> before = partIDs();
  model->resettingUsual.set(true);
  settleAll();
  clickIn("sunday.reset.cancel");
  EXPECT_FALSE(model->resettingUsual.get());
  EXPECT_EQ(partIDs(), before);
}

// The screen going with a sheet open (as when another church is opened) takes the sheet away
// without any of its actions.
TEST_F(SundaySheetsTest, TheScreenGoingWithASheetOpenTakesItAwayUnanswered) {
  model->removing.set(SceneID("p1"));
  settleAll();
  // A QPointer turns null when its object is destroyed, so it can show that the dialog is really
  // gone and not just hidden; a plain pointer would be left dangling.
  QPointer<QDialog> open = sheets->open();
  ASSERT_NE(open, nullptr);
  screen.reset();
  settleAll();
  EXPECT_TRUE(open.isNull());
  // The removal of p1 was still unanswered when the window went, so p1 must still be in the list.
  EXPECT_EQ(partIDs(), (std::vector<std::string>{"p1", "p2", "p3"}));
}

}  // namespace
