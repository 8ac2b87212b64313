// The clap wizard over a church's real studio and its real clap check: opened from the Sound
// page's clap entry or on its own, its four steps, its countdown on the studio's clock, a check
// that gives up, and every way out letting go of the inputs it kept running.
#include <gtest/gtest.h>

#include <QTest>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/LevelBar.h"
#include "QovVovividir/Prepare/Sound/ClapChoiceRow.h"
#include "QovVovividir/Prepare/Sound/ClapSheetFixture.h"
#include "QovVovividir/Prepare/Sound/ClapStepMarker.h"
#include "QovVovividir/Prepare/Sound/SoundDelayRow.h"

namespace {

using namespace ClapSheetFixtures;
using InputActionsFixtures::record;
using QovVovividir::ClapChoiceRow;
using QovVovividir::ClapStepMarker;
namespace Theme = QovVovividir::Theme;
using Kind = Studio::SavedInput::Kind;

// The side camera sits in no scene, so whether it runs tells whether the wizard is holding the
// inputs. The walk goes 1, 2, 3 and back to 2, with each step read from both the wizard and its
// labels. Choices are changed and put back on the way, so the last checks can compare them with
// the first ones.
TEST_F(ClapSheetTest, OpenedForTheDeskItPicksTheFirstCameraAndWalksToListening) {
  openChurch();
  // Read before the wizard opens, so that the camera running later can only be the wizard's doing.
  EXPECT_FALSE(running("camB"));
  ClapSheet& wizard = openFromThePage();
  EXPECT_EQ(wizard.objectName(), "clap.sheet");
  EXPECT_EQ(wizard.size(), QSize(560, 540));
  EXPECT_TRUE(wizard.isVisible());
  EXPECT_EQ(wizard.step(), 1);
  EXPECT_EQ(wizard.sound(), std::optional(SourceID("mic")));
  EXPECT_EQ(wizard.picture(), std::optional(SourceID("camA"))) << "not paired: the first camera";
  EXPECT_EQ(in<QLabel>(wizard, "clap.step.1").text(), "1. Where is the sound coming from?");
  EXPECT_EQ(in<ClapStepMarker>(wizard, "clap.steps").accessibleName(), "Step 1 of 4");
  EXPECT_TRUE(in<ClapChoiceRow>(wizard, "clap.sound.mic").isChosen());
  EXPECT_FALSE(in<ClapChoiceRow>(wizard, "clap.sound.app").isChosen());
  EXPECT_EQ(wizard.findChild<QWidget*>("clap.sound.clip"), nullptr) << "sound inputs only";
  EXPECT_TRUE(in<QAbstractButton>(wizard, "clap.next").isEnabled());
  EXPECT_FALSE(showing(wizard, "clap.back"));
  // Waited for, not read once, because the inputs need not have started by the time the wizard is
  // shown.
  EXPECT_TRUE(settledUntil([&] { return running("camB"); }))
      << "every listed sound and camera runs while the wizard is open";
  ViewTests::saveGrab(wizard, "Sound", "clap-step-1");

  // Return presses nothing; choosing another sound moves the choice.
  QTest::keyClick(&wizard, Qt::Key_Return);
  // keyClick is called here without press(), so the events have to be settled by hand before the
  // step is read. A dialog may answer Return by pressing a default button, which would have moved
  // the wizard on to step 2.
  settleAll();
  EXPECT_EQ(wizard.step(), 1);
  EXPECT_TRUE(wizard.isVisible());
  press(wizard, "clap.sound.app");
  EXPECT_EQ(wizard.sound(), std::optional(SourceID("app")));
  press(wizard, "clap.sound.mic");

  press(wizard, "clap.next");
  EXPECT_EQ(wizard.step(), 2);
  EXPECT_EQ(in<QLabel>(wizard, "clap.step.2").text(), "2. Which camera sees the person clapping?");
  EXPECT_TRUE(in<ClapChoiceRow>(wizard, "clap.camera.camA").isChosen());
  EXPECT_EQ(wizard.findChild<QWidget*>("clap.camera.hall"), nullptr) << "cameras only";
  EXPECT_FALSE(showing(wizard, "clap.nopicture"));
  EXPECT_TRUE(in<QAbstractButton>(wizard, "clap.start").isEnabled());
  ViewTests::saveGrab(wizard, "Sound", "clap-step-2");

  // The side camera sends nothing: said, and listening cannot start.
  press(wizard, "clap.camera.camB");
  // The fixture scripts this camera's health as starting, while the front camera's is receiving;
  // that difference brings up the notice and disables the button.
  EXPECT_TRUE(showing(wizard, "clap.nopicture"));
  EXPECT_EQ(in<QLabel>(wizard, "clap.nopicture").text(),
            "No picture from Side camera yet. Check that it is plugged in and turned on; Start "
            "listening works once it sends one.");
  EXPECT_FALSE(in<QAbstractButton>(wizard, "clap.start").isEnabled());
  ViewTests::saveGrab(wizard, "Sound", "clap-step-2-no-picture");
  // Back to the camera that receives. Start listening is disabled for the other one, so the click
  // below would do nothing and step 3 would never come.
  press(wizard, "clap.camera.camA");

  press(wizard, "clap.start");
  EXPECT_EQ(wizard.step(), 3);
  EXPECT_EQ(phase(), Phase::Case::listening);
  EXPECT_EQ(in<QLabel>(wizard, "clap.left").text(), "Listening: 12 seconds left");
  EXPECT_EQ(in<QLabel>(wizard, "clap.heard").text(), "Heard 0 of 3 claps");
  EXPECT_TRUE(in<QLabel>(wizard, "clap.step.3").text().startsWith("3. Clap, clearly"));
  ViewTests::saveGrab(wizard, "Sound", "clap-step-3");
  wait(1.3);
  // wait(1.3) moves the clock 26 times by 0.05, leaving 12 - 1.3 = 10.7 seconds. The label says
  // 11, so the part of a second still running is not cut off to 10.
  EXPECT_EQ(in<QLabel>(wizard, "clap.left").text(), "Listening: 11 seconds left");
  EXPECT_EQ(wizard.step(), 3);

  // Back stops the check and keeps both choices.
  press(wizard, "clap.back");
  EXPECT_EQ(wizard.step(), 2);
  // Going back has to end the check itself and not just turn the page, or it would go on listening
  // behind step 2.
  EXPECT_EQ(phase(), Phase::Case::idle);
  EXPECT_EQ(wizard.picture(), std::optional(SourceID("camA")));
  EXPECT_EQ(wizard.sound(), std::optional(SourceID("mic")));
}

// The scripted health is enough to enable Start listening, but no picture ever arrives, so the
// check gives up by itself. The test then follows the ways on from a failed result: listening
// again, and back to the first step.
TEST_F(ClapSheetTest, ACheckThatSeesNoPictureEndsOnTheResultStepWithoutApply) {
  openChurch();
  ClapSheet& wizard = openAlone("mic");
  press(wizard, "clap.next");
  press(wizard, "clap.start");
  // The front camera says it receives, yet no picture of it reaches the check.
  wait(Studio::ClapCheck::earlySeconds + 0.5);
  // The clock has gone half a second past earlySeconds, so the check has had its chance to give
  // up. If it has not, the countdown's text is printed to show how far it got.
  ASSERT_EQ(wizard.step(), 4) << in<QLabel>(wizard, "clap.left").text().toStdString();
  EXPECT_EQ(phase(), Phase::Case::failed);
  EXPECT_EQ(in<QLabel>(wizard, "clap.result").text(), "Front camera is not sending a picture.");
  EXPECT_EQ(in<QLabel>(wizard, "clap.result").palette().color(QPalette::WindowText), Theme::amber());
  EXPECT_EQ(in<QLabel>(wizard, "clap.result.hint").text(),
            "Check the microphone and the camera, then try again.");
  // A failed check has no delay to propose, so there is nothing to apply. showing() is false both
  // for a hidden button and for one that was never made.
  EXPECT_FALSE(showing(wizard, "clap.apply"));
  EXPECT_TRUE(showing(wizard, "clap.again"));
  EXPECT_EQ(in<ClapStepMarker>(wizard, "clap.steps").accessibleName(), "Step 4 of 4");
  ViewTests::saveGrab(wizard, "Sound", "clap-result-without-proposal");

  // Try again listens afresh with the same choices, its countdown from 12.
  wait(2);
  press(wizard, "clap.again");
  EXPECT_EQ(wizard.step(), 3);
  EXPECT_EQ(phase(), Phase::Case::listening);
  // Two more seconds passed on the result step before this press, so a countdown still tied to the
  // first check could not read 12.
  EXPECT_EQ(in<QLabel>(wizard, "clap.left").text(), "Listening: 12 seconds left");
  press(wizard, "clap.back");
  EXPECT_EQ(wizard.step(), 2);
  press(wizard, "clap.back");
  EXPECT_EQ(wizard.step(), 1);
}

// Three ways out run one after another in the same studio. Each block ends by checking that the
// check is idle and the side camera has stopped, which also gives the next block a clean start.
TEST_F(ClapSheetTest, EveryWayOutStopsTheCheckAndLetsTheInputsGo) {
  openChurch();
  // Escape while listening, from the page's entry: cancelled, closed, the inputs let go, and
  // the entry ready to open the wizard again.
  {
    ClapSheet& wizard = openFromThePage();
    press(wizard, "clap.next");
    press(wizard, "clap.start");
    ASSERT_EQ(phase(), Phase::Case::listening);
    QTest::keyClick(&wizard, Qt::Key_Escape);
    settleAll();
    EXPECT_EQ(phase(), Phase::Case::idle);
    auto* panel = static_cast<ClapPanel*>(named<QWidget>("sound.mic.clap").parentWidget());
    // Read after settleAll, which also delivers deferred deletions; the panel must have let go of
    // its closed wizard by then.
    EXPECT_EQ(panel->sheet(), nullptr);
    EXPECT_TRUE(settledUntil([&] { return !running("camB"); }));
    click("sound.mic.clap");
    // An assertion that stops the test, because the next line dereferences this pointer.
    ASSERT_NE(panel->sheet(), nullptr);
    press(*panel->sheet(), "clap.cancel");
    EXPECT_EQ(panel->sheet(), nullptr);
  }
  // Closed by its owner mid-listen.
  {
    ClapSheet& wizard = openAlone("mic");
    press(wizard, "clap.next");
    press(wizard, "clap.start");
    // Called straight on the dialog, without Escape or the Cancel button, as an owner would do it.
    // The callback given in openAlone counts its calls, so closed shows whether the wizard
    // reported back.
    wizard.done(QDialog::Rejected);
    settleAll();
    EXPECT_EQ(phase(), Phase::Case::idle);
    EXPECT_EQ(closed, 0) << "the owner closed it; nothing to tell it";
    EXPECT_TRUE(settledUntil([&] { return !running("camB"); }));
  }
  // Gone while listening.
  {
    ClapSheet& wizard = openAlone("mic");
    press(wizard, "clap.next");
    press(wizard, "clap.start");
    delete sheet;
    // TearDown deletes this same pointer, so it must be null here or the wizard would be deleted
    // twice.
    sheet = nullptr;
    settleAll();
    // Neither done() nor a button was used, so destroying the wizard has to be enough to stop the
    // check.
    EXPECT_EQ(phase(), Phase::Case::idle);
    EXPECT_TRUE(settledUntil([&] { return !running("camB"); }));
  }
}

TEST_F(ClapSheetTest, WithoutSoundInputsOrPairsNothingIsChosenAndNextWaits) {
  openChurch({record("camA", "Front camera", Kind::camera, "video0", "video0")});
  ClapSheet& wizard = openAlone("camA");
  // The wizard was opened for the front camera, which is no sound input, so it must not be taken
  // as the chosen sound.
  EXPECT_EQ(wizard.sound(), std::nullopt);
  EXPECT_TRUE(showing(wizard, "clap.nosound"));
  EXPECT_EQ(in<QLabel>(wizard, "clap.nosound").text(),
            "Add a microphone or sound desk first, on Sources and destinations.");
  EXPECT_FALSE(in<QAbstractButton>(wizard, "clap.next").isEnabled());
  ViewTests::saveGrab(wizard, "Sound", "clap-no-sound");
}

TEST_F(ClapSheetTest, ADeskWithNoCameraHasNoClapEntryUntilOneIsAdded) {
  openChurch({record("mic", "Sound desk", Kind::sound, "desk", "desk", 2)});
  showPage();
  EXPECT_FALSE(shown("sound.mic.clap"));
  Studio::SavedInputs::List inputs = rig->inputs().all();
  inputs.push_back(record("camA", "Front camera", Kind::camera, "video0", "video0"));
  // The page is not made again after this: the entry has to appear because the open page follows
  // the saved inputs. The list committed is the present one with the camera added, so the sound
  // desk stays in it.
  ASSERT_TRUE(rig->inputs().commit(inputs, std::nullopt));
  settleAll();
  EXPECT_TRUE(shown("sound.mic.clap"));
}

}  // namespace
