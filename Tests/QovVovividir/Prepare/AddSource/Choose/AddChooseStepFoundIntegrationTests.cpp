/*
 * Runs the choose step's page of found devices and saved inputs inside the real wizard, with
 * device lists scripted by the tests. Opening the wizard starts the first look, so devices are set
 * before it, and `looked` then waits for the answer. The checks read rows and sentences from the
 * page and choices from the wizard. Tests about timing put gated devices in the tools before
 * opening, which hold a look on the work queue until the test lets it pass. A row must be looked
 * up again after a press, since the step may have rebuilt its page.
 */
#include <gtest/gtest.h>

#include <QScrollArea>

#include <memory>
#include <string>
#include <vector>

#include "AddChooseStepFoundFixture.h"
#include "QovVovividir/Prepare/AddSource/Choose/ChooseLookPanel.h"
#include "QovVovividir/Prepare/AddSource/Choose/LiveLook.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using namespace AddChooseStepFoundFixtures;
using SourcesAddSheetFixtures::Opening;
using SourcesAddSheetFixtures::Target;

const char* const grabs = "AddSourceChoose";

TEST_F(AddChooseStepFoundTest, OneFoundCameraIsChosenAtATimeAndSavedCamerasAreNotListed) {
  openChurch();
  // The front camera's device is the saved "Front camera"'s.
  devices->set({cameraDevice("video0", "Front camera"), cameraDevice("video7", "Hall camera"),
                cameraDevice("video8", "Balcony camera")});
  openLooked(AddKind::camera);
  EXPECT_EQ(foundNames(), (std::vector<std::string>{"Hall camera", "Balcony camera"}));
  EXPECT_EQ(row("Front camera"), nullptr);
  EXPECT_EQ(shown("addsource.found"), nullptr) << "no sentence over a list";
  EXPECT_TRUE(reads("FOUND NOW"));
  // This heading depends on how the wizard was opened: with no scene as its target there are no
  // saved inputs to offer here, and the list is headed FOUND NOW.
  EXPECT_FALSE(reads("ALREADY IN TESSARY"));
  EXPECT_TRUE(reads("Choose one to see it here."));

  press("Hall camera");
  ASSERT_EQ(wizard().chosen().size(), 1u);
  EXPECT_EQ(wizard().chosen().front().name, "Hall camera");
  EXPECT_TRUE(picked("Hall camera"));
  // Pressed twice on purpose: the first press moves the choice from the hall camera to this one,
  // and the second must neither unpick it nor add it again, so the count stays at one.
  press("Balcony camera");
  press("Balcony camera");
  ASSERT_EQ(wizard().chosen().size(), 1u) << "a second pick replaces the first";
  EXPECT_EQ(wizard().chosen().front().name, "Balcony camera");
  EXPECT_TRUE(picked("Balcony camera"));
  EXPECT_FALSE(picked("Hall camera"));
  EXPECT_TRUE(reads("Check it is the right one."));
  ViewTests::saveGrab(host(), grabs, "camera-rows");
}

TEST_F(AddChooseStepFoundTest, TheKeyboardReachesAFoundRowAndPicksItWithTheSpaceBar) {
  openChurch();
  devices->set({cameraDevice("video7", "Hall camera"), cameraDevice("video8", "Balcony camera")});
  openLooked(AddKind::camera);
  // A widget holds the keyboard focus only in an active window, so without this the Tab loop could
  // not reach the row.
  activate();
  QAbstractButton* hall = row("Hall camera");
  ASSERT_NE(hall, nullptr);
  // Tab goes round the sheet's controls until it reaches the row.
  for (int presses = 0; presses < 12 && !hall->hasFocus(); ++presses) key(Qt::Key_Tab);
  // The loop gives up after 12 presses, so a row that Tab cannot reach fails here instead of
  // looping for ever.
  ASSERT_TRUE(hall->hasFocus());
  // The key goes where the focus is, as the window sends it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  // This also carries out deferred deletions, after which `hall` may point to a row that is gone.
  // The checks below therefore find the row again by its name.
  settleDeleted();
  ASSERT_EQ(wizard().chosen().size(), 1u);
  EXPECT_EQ(wizard().chosen().front().name, "Hall camera");
  ASSERT_TRUE(picked("Hall camera"));
  EXPECT_TRUE(row("Hall camera")->hasFocus()) << "the keyboard stays on the row picked";
  ViewTests::saveGrab(host(), grabs, "camera-keyboard");
}

TEST_F(AddChooseStepFoundTest, EachKindFindingNothingSaysSoInItsOwnWords) {
  openChurch();
  // Both cameras and the sound desk are saved already; there is no screen and no NDI library.
  devices->set({cameraDevice("video0", "Front camera"), cameraDevice("video1", "Side camera"),
                soundDevice("desk", "Sound desk")});
  const struct {
    AddKind kind;
    const char* sentence;
  } kinds[] = {
      {AddKind::camera, "No other camera is plugged into this computer."},
      {AddKind::sound, "No other microphone or sound desk is plugged into this computer."},
      {AddKind::screen, "No other screen."},
      {AddKind::ndi,
       "No NDI\u00AE source found on your network. Check that the other computer or app is "
       "sending NDI and is on the same network."},
  };
  // Every round opens a wizard of its own over the same device list. The NDI round has no runtime
  // behind it, yet its look must still end, with an empty list and the NDI sentence.
  for (const auto& each : kinds) {
    openLooked(each.kind);
    EXPECT_TRUE(step()->found().empty());
    EXPECT_EQ(text("addsource.found"), each.sentence);
    EXPECT_NE(shown("addsource.lookagain"), nullptr);
    if (each.kind == AddKind::ndi) ViewTests::saveGrab(host(), grabs, "ndi-empty");
    // Deleting the sheet at once clears the guarded pointer, so the next round cannot read the old
    // step as its own.
    delete dialog.data();
    settle();
  }
}

TEST_F(AddChooseStepFoundTest, LookAgainKeepsTheRowsUnderLookingUntilTheNewListComes) {
  openChurch();
  // The tools must hold the gated devices before the sheet opens. The gate starts open, so the
  // first look passes without help.
  const auto gated =
      gatedLooks({cameraDevice("video7", "Hall camera"), cameraDevice("video8", "Balcony camera")});
  openLooked(AddKind::camera);
  press("Hall camera");

  // Closed before the click, so the new look waits at the gate and the page stays in its looking
  // state while it is checked. The list is read only after the gate is passed, so that look will
  // report the balcony and gallery cameras.
  gated->close();
  gated->set({cameraDevice("video8", "Balcony camera"), cameraDevice("video9", "Gallery camera")});
  clickNow("addsource.lookagain");
  EXPECT_TRUE(step()->looking());
  EXPECT_EQ(text("addsource.found"), "Looking\u2026");
  EXPECT_NE(row("Hall camera"), nullptr) << "the last look's rows stay";
  EXPECT_NE(row("Balcony camera"), nullptr);
  auto* again = shown<QAbstractButton>("addsource.lookagain");
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->isEnabled()) << "one look at a time from the button";
  ViewTests::saveGrab(host(), grabs, "camera-looking-again");

  gated->open();
  ASSERT_TRUE(looked());
  EXPECT_EQ(foundNames(), (std::vector<std::string>{"Balcony camera", "Gallery camera"}));
  EXPECT_EQ(shown("addsource.found"), nullptr);
  // The choice belongs to the wizard and not to the list: the hall camera has no row left to mark,
  // but it is still the one chosen.
  ASSERT_EQ(wizard().chosen().size(), 1u) << "a chosen camera no longer found stays chosen";
  EXPECT_EQ(wizard().chosen().front().name, "Hall camera");
  EXPECT_FALSE(picked("Balcony camera"));
  EXPECT_FALSE(picked("Gallery camera"));
}

TEST_F(AddChooseStepFoundTest, LooksThatOverlapShowTheLastToEndAndLookUntilBothHaveEnded) {
  openChurch();
  const auto gated = gatedLooks({cameraDevice("video7", "Hall camera")});
  gated->close();
  // Not `openLooked`, which would wait for an answer that the closed gate holds back.
  openOn(AddKind::camera);
  AddChooseStep* const looking = step();
  ASSERT_NE(looking, nullptr);
  // Shown again while its first look runs: a second look starts.
  looking->hide();
  looking->show();
  settleDeleted();
  // Both looks must belong to the same step; a step built anew would have only one look running.
  ASSERT_EQ(step(), looking);
  // One pass for two waiting looks: the count goes from 0 to 1, the first look takes it back to 0,
  // and the second keeps waiting.
  gated->letThrough(1);
  // `looked` would not do here, since the step goes on looking until the second answer; the first
  // result shows itself by filling the list.
  ASSERT_TRUE(settledUntil([&] {
    settle();
    return !step()->found().empty();
  }));
  settleDeleted();
  EXPECT_EQ(foundNames(), (std::vector<std::string>{"Hall camera"}));
  EXPECT_TRUE(step()->looking()) << "the second look still runs";
  EXPECT_EQ(text("addsource.found"), "Looking\u2026");
  auto* again = shown<QAbstractButton>("addsource.lookagain");
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->isEnabled());

  // Changed while the second look is still held, so the two looks give different lists and the
  // page shows whose answer it uses.
  gated->set({cameraDevice("video8", "Balcony camera")});
  gated->open();
  ASSERT_TRUE(looked());
  EXPECT_EQ(foundNames(), (std::vector<std::string>{"Balcony camera"})) << "the last to end";
  EXPECT_TRUE(shown<QAbstractButton>("addsource.lookagain")->isEnabled());
}

TEST_F(AddChooseStepFoundTest, ALookEndingAfterTheWizardClosedReachesNothing) {
  openChurch();
  const auto gated = gatedLooks({cameraDevice("video7", "Hall camera")});
  gated->close();
  openOn(AddKind::camera);
  ASSERT_TRUE(step()->looking());
  delete dialog.data();
  settle();
  gated->open();
  // A counted listing proves that the held look got past the gate after its step was deleted, so
  // its answer comes back with no page to receive it.
  ASSERT_TRUE(settledUntil([&] {
    settle();
    return gated->listings() > 0;
  }));
  settle();
  // The wizard opens again with a look of its own.
  openLooked(AddKind::camera);
  EXPECT_EQ(foundNames(), (std::vector<std::string>{"Hall camera"}));
}

TEST_F(AddChooseStepFoundTest, OnlyTheKindsWithAPictureHaveALookAndANarrowList) {
  openChurch();
  // One list serves both rounds, because a look asks for devices of a single kind: the mixer stays
  // out of the camera's rows and the camera out of the sound rows.
  devices->set({cameraDevice("video7", "Hall camera"), soundDevice("usb-mixer", "USB mixer")});
  for (AddKind kind : {AddKind::camera, AddKind::sound}) {
    openLooked(kind);
    auto* list = part<QScrollArea>();
    ASSERT_NE(list, nullptr);
    // `part` finds visible widgets only, so null means that no panel is shown.
    auto* panel = part<QovVovividir::ChooseLookPanel>();
    if (kind == AddKind::camera) {
      EXPECT_EQ(list->width(), 340);
      ASSERT_NE(panel, nullptr);
      EXPECT_GT(panel->width(), 456);
    } else {
      EXPECT_EQ(panel, nullptr);
      EXPECT_EQ(shown("addsource.preview"), nullptr);
      EXPECT_EQ(list->width(), step()->width()) << "the list fills the page";
      ASSERT_EQ(foundNames(), (std::vector<std::string>{"USB mixer"}));
      EXPECT_EQ(step()->found().front().detail, "Sound only, channels 1 and 2");
      ViewTests::saveGrab(host(), grabs, "sound-rows");
    }
    delete dialog.data();
    settle();
  }
}

TEST_F(AddChooseStepFoundTest, SavedInputsComeFirstAndOneAddsAsALayerAndCloses) {
  openChurch();
  devices->set({cameraDevice("video7", "Hall camera")});
  // The scene is picked first so that the board's editor is the one for it. Holding the shared
  // pointer keeps that editor alive while the wizard works on the target made from it.
  const std::shared_ptr<Studio::StackEditor> editor = [&] {
    rig->board().pick(StreamBase::SceneID("sermon"));
    return rig->board().editor();
  }();
  ASSERT_NE(editor, nullptr);
  openLooked(AddKind::camera, Opening{StreamBase::SceneID("sermon"),
                                      {},
                                      Target::scene(StreamBase::SceneID("sermon"), *editor),
                                      {}});
  EXPECT_TRUE(reads("ADD A NEW ONE"));
  EXPECT_FALSE(reads("FOUND NOW"));
  // `topOf` answers -1 for words that are not shown, which would count as above everything, so the
  // heading must be known to be there before its place is compared.
  ASSERT_TRUE(reads("ALREADY IN TESSARY"));
  EXPECT_LT(topOf("ALREADY IN TESSARY"), topOf("ADD A NEW ONE"));
  EXPECT_LT(topOf("Front camera"), topOf("ADD A NEW ONE"));
  EXPECT_NE(row("Hall camera"), nullptr);
  ViewTests::saveGrab(host(), grabs, "camera-already-here");

  // Counted before the click, so that the layer it adds can be told from those the scene already
  // had.
  const std::size_t layers = [&] {
    for (const SceneCore::Scene& each : rig->scenes())
      if (each.id == StreamBase::SceneID("sermon")) return each.layers.size();
    return std::size_t{0};
  }();
  click("addsource.existing.camA");
  EXPECT_TRUE(dialog.isNull()) << "the wizard closes";
  for (const SceneCore::Scene& each : rig->scenes()) {
    if (each.id == StreamBase::SceneID("sermon")) {
      EXPECT_EQ(each.layers.size(), layers + 1);
    }
  }
}

TEST_F(AddChooseStepFoundTest, ALibraryKindWithoutTheLibrarySaysSoAndOffersNoLook) {
  openChurch();
  // No devices are needed: the wait ends as soon as the step is not looking, which also holds for
  // a kind that has nothing to look for.
  openLooked(AddKind::backgrounds);
  EXPECT_EQ(text("addsource.found"), "The content library is not available now.");
  EXPECT_EQ(shown("addsource.lookagain"), nullptr) << "there is nothing to look for";
  EXPECT_EQ(part<QovVovividir::ChooseLookPanel>(), nullptr);
}

}  // namespace
