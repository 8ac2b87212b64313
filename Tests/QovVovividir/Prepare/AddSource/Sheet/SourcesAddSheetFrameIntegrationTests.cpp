/*
 * Checks the parts of the wizard that stay around its pages: the step line and bars, the Back,
 * forward and Cancel buttons, the keys, and the usage events. Picking a kind decides how many
 * steps there are and which buttons show, and each page shown adds one event to the reports. Tests
 * that need a choice install the scripted choose step before opening the sheet, then push choices
 * into it or call its callback. Graphics and saved inputs take a shorter way: they go straight
 * into a scene's layers and close the sheet, with no scenes or name page.
 */
#include <gtest/gtest.h>

#include <QKeySequence>

#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Support/Grabs.h"
#include "SourcesAddSheetFixture.h"

namespace {

using namespace SourcesAddSheetFixtures;
using Event = Telemetry::TelemetryEvent;
using StreamBase::SceneID;

// Each test starts with the three-scene church open and opens the sheet itself, since the way it
// is opened is part of what is tested.
class SourcesAddSheetFrameTest : public SourcesAddSheetTest {
 protected:
  void SetUp() override {
    SourcesAddSheetTest::SetUp();
    openChurch();
  }

  QovVovividir::StepBars* bars() const {
    // Gives null when the bars are not shown as well as when the widget is of another type, so
    // callers assert on it before use.
    return dynamic_cast<QovVovividir::StepBars*>(shown("addsource.bars"));
  }
  // False for a missing button as well as for a disabled one. Tests that care about the difference
  // also look the button up with shown().
  bool forwardEnabled() const {
    auto* forward = shown<QAbstractButton>("addsource.next");
    return forward != nullptr && forward->isEnabled();
  }
};

TEST_F(SourcesAddSheetFrameTest, AFreshSheetAsksWhatToAddOnTheFirstOfFourSteps) {
  for (const bool layer : {false, true}) {
    SCOPED_TRACE(layer ? "a layer" : "a source");
    // A target is what makes this an "add layer" sheet; without one the same wizard adds a source
    // and leaves the graphics card out.
    openSheet({{}, {}, layer ? std::optional(Target::live()) : std::nullopt, {}});
    EXPECT_EQ(host().size(), QSize(QovVovividir::AddSourceDialog::width, QovVovividir::AddSourceDialog::height));
    EXPECT_EQ(text("addsource.title"), layer ? "Add layer" : "Add source");
    EXPECT_EQ(text("addsource.step"), "Step 1 of 4 \u00B7 What do you want to add?");
    ASSERT_NE(bars(), nullptr);
    EXPECT_EQ(bars()->count(), 4);
    EXPECT_EQ(bars()->step(), 1);
    EXPECT_EQ(shown("addsource.back"), nullptr);
    EXPECT_EQ(shown("addsource.next"), nullptr);
    EXPECT_EQ(shown("addsource.ndicredit"), nullptr);
    EXPECT_NE(shown("addsource.cancel"), nullptr);
    EXPECT_EQ(shown("addsource.kind.graphics") != nullptr, layer) << "graphics only for layers";
    ViewTests::saveGrab(host(), "AddSource", layer ? "kind-with-layers" : "kind");
    // Deleted directly and not closed, so no cancel is reported. The list after the loop depends
    // on this: it holds two openings and nothing else.
    delete dialog.data();
    settle();
  }
  EXPECT_EQ(reports,
            (std::vector<Event>{Event::addSource(Step::opened), Event::addSource(Step::opened)}));
}

// The number of steps follows the kind. A camera has all four: kind, choose, scenes and name.
// Sound skips the scenes and has three, and graphics ends on its choose page, so it has two and no
// forward button.
TEST_F(SourcesAddSheetFrameTest, PickingAKindMovesToItsChoosePageWithItsStepsAndButtons) {
  const struct Case {
    const char* card;
    const char* line;
    int steps;
    bool forward;
    bool credit;
  } cases[] = {
      {"addsource.kind.camera", "Step 2 of 4 \u00B7 Which camera?", 4, true, false},
      {"addsource.kind.sound", "Step 2 of 3 \u00B7 Which microphone or sound desk?", 3, true,
       false},
      {"addsource.kind.ndi", "Step 2 of 4 \u00B7 Which NDI\u00AE source?", 4, true, true},
      {"addsource.kind.graphics", "Step 2 of 2 \u00B7 Which graphic?", 2, false, false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.card);
    // Opened for a layer because the graphics card in the last case is not offered otherwise.
    openSheet({{}, {}, Target::live(), {}});
    click(each.card);
    EXPECT_EQ(text("addsource.step"), each.line);
    ASSERT_NE(bars(), nullptr);
    EXPECT_EQ(bars()->count(), each.steps);
    EXPECT_EQ(bars()->step(), 2);
    EXPECT_NE(shown("addsource.back"), nullptr);
    EXPECT_EQ(shown("addsource.next") != nullptr, each.forward);
    EXPECT_FALSE(forwardEnabled()) << "nothing chosen yet";
    EXPECT_EQ(shown("addsource.ndicredit") != nullptr, each.credit);
    // Back leaves the kind: the first page again, without a kind.
    click("addsource.back");
    EXPECT_EQ(text("addsource.title"), "Add layer");
    // Four steps again, also after sound or graphics: without a kind the sheet counts the full
    // way.
    EXPECT_EQ(text("addsource.step"), "Step 1 of 4 \u00B7 What do you want to add?");
    EXPECT_EQ(shown("addsource.ndicredit"), nullptr);
    delete dialog.data();
    settle();
  }
}

TEST_F(SourcesAddSheetFrameTest, TheForwardButtonWaitsForAChoiceAndSoundSkipsTheScenes) {
  // Has to come before openSheet, which passes the choose factory on as it stands at that moment.
  scriptChoose();
  openSheet();
  click("addsource.kind.sound");
  // The scripted step notes the kind when the wizard builds it, so this also proves that it was
  // built; chooseNow needs the pointers it kept then.
  ASSERT_EQ(step.kind, AddKind::sound);
  EXPECT_FALSE(forwardEnabled());
  chooseNow({soundDesk("desk2", "Sound desk 2")});
  EXPECT_TRUE(forwardEnabled());
  // An empty list is a valid update and not ignored: it disables the button again.
  chooseNow({});
  EXPECT_FALSE(forwardEnabled()) << "the step took its choice back";
  chooseNow({soundDesk("desk2", "Sound desk 2")});
  click("addsource.next");
  EXPECT_EQ(text("addsource.step"), "Step 3 of 3 \u00B7 Name it");
  // Sound never passes the scenes page, so it arrives here with no scene.
  EXPECT_EQ(text("addsource.addedto"), "Added to no scene");
  EXPECT_EQ(wizard().names(), std::vector<std::string>{"Sound desk 2"});
  auto* forward = shown<QovVovividir::QovButton>("addsource.next");
  ASSERT_NE(forward, nullptr);
  // On the last page the same button, under the same object name, adds instead of going on.
  EXPECT_EQ(forward->text(), "Add");
  EXPECT_TRUE(forward->isEnabled()) << "names are not checked";
  click("addsource.back");
  EXPECT_EQ(text("addsource.step"), "Step 2 of 3 \u00B7 Which microphone or sound desk?");
}

TEST_F(SourcesAddSheetFrameTest, ReturnGoesOnOnlyWhileTheForwardButtonWorksEscapeCancels) {
  scriptChoose();
  openSheet({{}, {}, {}, Preset{AddKind::camera, {camera("video7", "Hall camera")}}});
  // The keys are sent to the dialog's window, so it must be active first.
  activate();
  EXPECT_EQ(text("addsource.step"), "Step 2 of 4 \u00B7 Which camera?");
  // Works because the preset's camera already enables the forward button.
  key(Qt::Key_Return);
  EXPECT_EQ(text("addsource.step"), "Step 3 of 4 \u00B7 Where it goes");
  key(Qt::Key_BracketLeft, Qt::ControlModifier);
  EXPECT_EQ(text("addsource.step"), "Step 2 of 4 \u00B7 Which camera?");
  // The platform's own Back key goes back too.
  const QKeySequence platformBack(QKeySequence::Back);
  // The first key of the sequence is read on the next line, which needs at least one to be there.
  ASSERT_FALSE(platformBack.isEmpty());
  key(platformBack[0].key(), platformBack[0].keyboardModifiers());
  EXPECT_EQ(text("addsource.step"), "Step 1 of 4 \u00B7 What do you want to add?");
  // No forward button on the first page, a disabled one with nothing chosen: Return does nothing.
  key(Qt::Key_Return);
  EXPECT_EQ(text("addsource.step"), "Step 1 of 4 \u00B7 What do you want to add?");
  click("addsource.kind.camera");
  // The camera was picked anew and the preset's choice did not come back with it, so the forward
  // button is disabled and the numeric pad's Enter is ignored too.
  key(Qt::Key_Enter);
  EXPECT_EQ(text("addsource.step"), "Step 2 of 4 \u00B7 Which camera?");
  key(Qt::Key_Escape);
  EXPECT_TRUE(dialog.isNull()) << "cancelled and closed";
  EXPECT_EQ(reports.back(), Event::addSource(Step::cancelled, SourceKind::camera));
}

// Closing the window from outside must report one cancel with the kind picked so far, and not a
// second one as the dialog goes away.
TEST_F(SourcesAddSheetFrameTest, TheHostsCloseCancelsAsCancelDoes) {
  openSheet();
  click("addsource.kind.screen");
  host().close();
  settle();
  EXPECT_TRUE(dialog.isNull());
  EXPECT_EQ(reports, (std::vector<Event>{Event::addSource(Step::opened),
                                         Event::addSource(Step::choose, SourceKind::screen),
                                         Event::addSource(Step::cancelled, SourceKind::screen)}));
}

TEST_F(SourcesAddSheetFrameTest, APresetOpensOnTheChoosePageAndEachPageIsReported) {
  scriptChoose();
  // A preset may name just the kind. The sheet still opens on the choose page, but waits there for
  // a choice.
  openSheet({{}, {}, {}, Preset{AddKind::video, {}}});
  EXPECT_EQ(step.kind, AddKind::video);
  EXPECT_EQ(text("addsource.title"), "Video");
  EXPECT_FALSE(forwardEnabled()) << "a preset without choices";
  chooseNow({video(folder / "anthem.mp4", "Anthem")});
  click("addsource.next");
  click("addsource.next");
  // Three times Back: from name to scenes, to choose, to the kinds. Each page is reported again
  // when it is returned to.
  click("addsource.back");
  click("addsource.back");
  click("addsource.back");
  click("addsource.cancel");
  // Compares the whole list, so an extra or missing event fails as well. The last two carry no
  // kind, because going back to the first page dropped it.
  EXPECT_EQ(reports,
            (std::vector<Event>{Event::addSource(Step::opened),
                                Event::addSource(Step::choose, SourceKind::video),
                                Event::addSource(Step::scenes, SourceKind::video),
                                Event::addSource(Step::name, SourceKind::video),
                                Event::addSource(Step::scenes, SourceKind::video),
                                Event::addSource(Step::choose, SourceKind::video),
                                Event::addSource(Step::kind), Event::addSource(Step::cancelled)}));
}

TEST_F(SourcesAddSheetFrameTest, GraphicCardsOfferWhatTheSceneLacksAndAddItToTheListedScene) {
  // A live target adds to the scene the layer list shows, so sermon has to be in Next before the
  // card is clicked.
  rig->switcher().putInNext(SceneID("sermon"));
  settle();
  openSheet({SceneID("sermon"), {}, Target::live(), {}});
  click("addsource.kind.graphics");
  for (const char* card : {"addsource.graphic.lowerThird", "addsource.graphic.countdown",
                           "addsource.graphic.message"}) {
    EXPECT_NE(shown(card), nullptr) << card;
  }
  EXPECT_EQ(shown("addsource.graphics.none"), nullptr);
  ViewTests::saveGrab(host(), "AddSource", "graphics");
  // Counted before the click, so the check holds however many layers the sermon starts with.
  const std::size_t before = rig->rows().size();
  click("addsource.graphic.countdown");
  EXPECT_TRUE(dialog.isNull());
  EXPECT_EQ(rig->rows().size(), before + 1);
  EXPECT_EQ(reports.back(), Event::addSource(Step::added, SourceKind::graphics));

  // Without a scene there is nothing to offer.
  openSheet({{}, {}, Target::live(), {}});
  // The sermon is still in Next here. What is offered depends on the scene given at opening, and
  // this sheet was given none.
  click("addsource.kind.graphics");
  EXPECT_EQ(text("addsource.graphics.none"), "This scene already has every graphic.");
  EXPECT_EQ(shown("addsource.next"), nullptr);
  ViewTests::saveGrab(host(), "AddSource", "graphics-empty");
}

TEST_F(SourcesAddSheetFrameTest, WithNothingListedAGraphicOrSavedInputSaysSoAndStaysOpen) {
  scriptChoose();
  rig->switcher().putInNext(SceneID("sermon"));
  settle();
  openSheet({SceneID("sermon"), {}, Target::live(), {}});
  click("addsource.kind.graphics");
  // Next is emptied while the sheet is open: the layer list shows no scene any more.
  rig->switcher().putInNext(std::nullopt);
  settle();
  // Makes sure the list is really empty; otherwise the click below would add the graphic and close
  // the sheet.
  ASSERT_EQ(rig->listing(), Studio::LayerListing::none());
  // Taken after the graphics page was reported. Later only the way back to the kinds and the
  // camera page add to it, which makes two; the two failed adds report nothing.
  const std::size_t recorded = reports.size();
  click("addsource.graphic.message");
  ASSERT_FALSE(dialog.isNull());
  EXPECT_EQ(text("addsource.problem"), "Put a scene in Next first.");
  ViewTests::saveGrab(host(), "AddSource", "problem");
  click("addsource.back");
  EXPECT_EQ(shown("addsource.problem"), nullptr) << "Back clears the sentence";
  click("addsource.kind.camera");
  ASSERT_EQ(step.existing.size(), 1u) << "the sermon shows the side camera only";
  EXPECT_EQ(step.existing[0].id, "camA");
  // Calls the callback as a real choose step would on a click. It belongs to the open sheet, hence
  // the check before that the dialog is still there.
  step.addExisting(step.existing[0]);
  settle();
  ASSERT_FALSE(dialog.isNull());
  EXPECT_EQ(text("addsource.problem"), "Put a scene in Next first.");
  EXPECT_EQ(reports.size(), recorded + 2) << "only the pages shown since";
}

TEST_F(SourcesAddSheetFrameTest, ASavedInputIsAddedToTheTargetScenesEditorAndCloses) {
  scriptChoose();
  // The scene must be picked on the board before its editor can be had. The shared pointer is held
  // for the whole test, because the target is built from the editor it points to.
  const std::shared_ptr<Studio::StackEditor> editor = [&] {
    rig->board().pick(SceneID("sermon"));
    return rig->board().editor();
  }();
  ASSERT_NE(editor, nullptr);
  openSheet({SceneID("sermon"), {}, Target::scene(SceneID("sermon"), *editor), {}});
  click("addsource.kind.camera");
  ASSERT_EQ(step.existing.size(), 1u);
  step.addExisting(step.existing[0]);
  settle();
  EXPECT_TRUE(dialog.isNull());
  EXPECT_EQ(reports.back(), Event::addSource(Step::added, SourceKind::camera));
  // Looks the scene up after the add, so the count comes from the show itself and not from the
  // editor.
  const SceneCore::Scene* sermon = nullptr;
  for (const SceneCore::Scene& each : rig->scenes()) {
    if (each.id == SceneID("sermon")) sermon = &each;
  }
  ASSERT_NE(sermon, nullptr);
  EXPECT_EQ(sermon->layers.size(), 4u) << "the front camera over the slides, camera and hold";

  // Opened to add a source, nothing saved is offered again.
  openSheet();
  click("addsource.kind.camera");
  // The second sheet builds the step again and overwrites what it kept, so the empty list is from
  // this opening and not left over from the first.
  EXPECT_TRUE(step.existing.empty());
}

}  // namespace
