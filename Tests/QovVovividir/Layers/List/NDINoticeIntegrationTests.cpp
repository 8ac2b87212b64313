/*
 * Drives the notice of one NDI source through its states against a rig whose network and clock the
 * tests control. A test changes what the network offers or turns a picture black, lets a tick
 * pass, and then reads both the state the notice reports and the widgets it built for it. A black
 * picture goes before an absent source, and several candidates turn the status into a menu whose
 * choice is written to the saved input. The notice is looked up by object names built from the
 * source's id, so the same name can belong to a label in one state and a button in another.
 */
#include "QovVovividir/Layers/List/NDINotice.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Layers/Media/NDIRigFixture.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::NDINotice;
using QovVovividir::QovButton;
using RigFixtures::SourceID;
using Shown = NDINotice::Shown;
using Names = std::vector<std::string>;
namespace Theme = QovVovividir::Theme;

// The notice of a source in the studio of two NDI inputs, on a stage of its own.
class NDINoticeWithRuntime : public ViewTests::NDIRigTest {
 protected:
  // The notice was built on the rig, so the stage goes first, before the base fixture takes down
  // its own parts.
  void TearDown() override {
    stage.reset();
    NDIRigTest::TearDown();
  }

  // Each call builds a new stage in place of the last one, so a notice or part kept from an
  // earlier call must not be used again.
  NDINotice& show(const std::string& source) {
    stage = std::make_unique<KitTests::Stage>();
    notice = stage->add(new NDINotice(*rig, SourceID(source), "layers." + source));
    stage->present();
    return *notice;
  }
  // Moves the clock on by one interval of the notice, then runs the Qt events that follow from it.
  // A change on the network is checked only after this step.
  void tick() {
    main.advance(NDINotice::everySeconds);
    QApplication::processEvents();
  }
  // Searches again at each call and gives null when no child has both the name and the type.
  // Asking for a QLabel therefore also tests which kind of widget the state uses.
  template <class Part>
  Part* part(const std::string& id) {
    return notice->findChild<Part*>(QString::fromStdString(id));
  }
  void grab(const std::string& state) { ViewTests::saveGrab(*stage, "Rows", state); }

  std::unique_ptr<KitTests::Stage> stage;
  NDINotice* notice = nullptr;
};

TEST_F(NDINoticeWithRuntime, ABlackPictureHiddenIsSaidBeforeTheSourceMissingAndShownOnRequest) {
  // Missing while it did not run, then started and black: only the black notice shows.
  lookAtNetwork({});
  // Confirms that the source is away before its picture turns black, so that both reasons for a
  // notice hold at once and the order between them is really tested.
  ASSERT_EQ(rig->inputs().ndiAway().count(SourceID("hall")), 1u);
  hallTurnsBlack();
  show("hall");
  EXPECT_EQ(notice->shown(), (Shown{Shown::Kind::black, {}}));
  auto* black = part<QLabel>("layers.hall.black");
  auto* anyway = part<QovButton>("layers.hall.showany");
  ASSERT_NE(black, nullptr);
  ASSERT_NE(anyway, nullptr);
  EXPECT_EQ(black->text(), "Black: hidden");
  EXPECT_EQ(black->palette().color(QPalette::WindowText), Theme::amber());
  EXPECT_EQ(anyway->text(), "Show anyway");
  EXPECT_EQ(anyway->height(), 28);
  EXPECT_EQ(part<QWidget>("layers.hall"), nullptr) << "the away status waits";
  // Sized to its content, never squeezed.
  EXPECT_GE(notice->width(), black->sizeHint().width() + 4 + anyway->sizeHint().width());
  grab("ndi-black-hidden");

  QTest::mouseClick(anyway, Qt::LeftButton);
  // The click need not take effect at once, so the test waits for the rig to stop hiding the
  // picture before it ticks.
  ASSERT_TRUE(RunnerFixtures::eventually(
      main, [&] { return !rig->inputs().isHiddenForBlack(SourceID("hall")); }));
  tick();
  // The source was missing all along; with the black notice out of the way, that state comes
  // through.
  EXPECT_EQ(notice->shown(), (Shown{Shown::Kind::missing, {}}));
  EXPECT_EQ(part<QLabel>("layers.hall.black"), nullptr);
}

TEST_F(NDINoticeWithRuntime, TheAwayStatesOfASourceOnTheNetwork) {
  show("stage");
  EXPECT_EQ(notice->shown(), Shown{});
  EXPECT_EQ(notice->sizeHint().width(), 0) << "nothing to say takes no room";

  // The steps build on each other: "Reconnected" can only follow a look that missed the source, so
  // their order matters. In the first step the network is not empty but offers only another
  // camera, which does not count as a candidate.
  const struct {
    const char* state;
    Names network;
    Shown shown;
    const char* text;
    QColor colour;
  } steps[] = {
      {"ndi-missing", {"HALL-PC (Cam 1)"}, {Shown::Kind::missing, {}}, "Missing", Theme::amber()},
      {"ndi-reconnected", {"STAGE-PC (Cam 2)"}, {Shown::Kind::back, {}}, "Reconnected",
       Theme::green()},
  };
  for (const auto& step : steps) {
    lookAtNetwork(step.network);
    tick();
    EXPECT_EQ(notice->shown(), step.shown) << step.state;
    // Fetched anew at each step, as the change of state may have replaced the label.
    auto* status = part<QLabel>("layers.stage");
    ASSERT_NE(status, nullptr) << step.state;
    EXPECT_EQ(status->text(), step.text);
    EXPECT_EQ(status->palette().color(QPalette::WindowText), step.colour);
    grab(step.state);
  }
  // Shown as reconnected for a few looks, then no longer.
  lookAtNetwork({"STAGE-PC (Cam 2)"});
  tick();
  EXPECT_EQ(notice->shown(), Shown{});
}

TEST_F(NDINoticeWithRuntime, SeveralCandidatesAreOfferedInAMenuAndTheOneChosenIsUsed) {
  // Three machines offer a source called "Cam 2" and none is the one that stage was saved with, so
  // there is no single match to take.
  lookAtNetwork({"A-PC (Cam 2)", "B-PC (Cam 2)", "C-PC (Cam 2)"});
  show("stage");
  auto* menu = part<QToolButton>("layers.stage");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->text(), "Missing \u00b7 Choose\u2026");
  EXPECT_EQ(menu->palette().color(QPalette::ButtonText), Theme::amber());
  ASSERT_NE(menu->menu(), nullptr);
  QStringList titles;
  for (const QAction* action : menu->menu()->actions()) titles << action->text();
  EXPECT_EQ(titles, (QStringList{"Use A-PC (Cam 2)", "Use B-PC (Cam 2)", "Use C-PC (Cam 2)"}));
  grab("ndi-choose");

  // Index 1 is the second title, "Use B-PC (Cam 2)"; the saved device name is the same text
  // without "Use".
  menu->menu()->actions().at(1)->trigger();
  const auto saved = rig->inputs().all();
  const auto chosen = std::find_if(saved.begin(), saved.end(),
                                   [](const Studio::SavedInput& input) { return input.id == "stage"; });
  ASSERT_NE(chosen, saved.end());
  EXPECT_EQ(chosen->deviceName, "B-PC (Cam 2)");
  // The next look finds it where it was chosen.
  lookAtNetwork({"A-PC (Cam 2)", "B-PC (Cam 2)", "C-PC (Cam 2)"});
  tick();
  EXPECT_EQ(notice->shown(), (Shown{Shown::Kind::back, {}}));
}

TEST_F(NDINoticeWithRuntime, FiveHundredCandidatesMakeOneMenuThatKeepsOpenAcrossTicks) {
  Names many;
  for (int each = 0; each < 500; ++each) many.push_back("PC-" + std::to_string(each) + " (Cam 2)");
  // With this name the menu holds 500 + 1 = 501 actions, and this one comes last.
  many.push_back("R&D (Cam 2)");
  look(many);
  show("stage");
  auto* menu = part<QToolButton>("layers.stage");
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->menu()->actions().size(), 501);
  // An ampersand in a name is a character of the title, not a keyboard mnemonic.
  EXPECT_EQ(menu->menu()->actions().front()->text(), "Use PC-0 (Cam 2)");
  EXPECT_EQ(menu->menu()->actions().back()->text(), "Use R&&D (Cam 2)");
  // Unchanged states leave the menu as it is.
  QMenu* first = menu->menu();
  tick();
  tick();
  // Compares the menu's address, not its content: a menu rebuilt with equal titles would fail
  // here, and rebuilding would close one the user has open.
  EXPECT_EQ(part<QToolButton>("layers.stage")->menu(), first);

  // Open, the long menu fits the screen and scrolls.
  menu->menu()->popup(menu->mapToGlobal(QPoint(0, menu->height())));
  QApplication::processEvents();
  ASSERT_TRUE(menu->menu()->isVisible());
  EXPECT_LE(menu->menu()->height(), menu->screen()->availableGeometry().height());
  menu->menu()->close();

  menu->menu()->actions().back()->trigger();
  // The doubled ampersand belongs to the title only; the name is saved with a single one. The
  // check relies on stage being the last of the saved inputs.
  EXPECT_EQ(rig->inputs().all().back().deviceName, "R&D (Cam 2)");
}

TEST_F(NDINoticeWithRuntime, ASourceThatIsNotNDIHasNoNotice) {
  lookAtNetwork({});
  // With the network empty and hall black, there is cause for both kinds of notice in the rig, yet
  // none may show up for these other sources.
  hallTurnsBlack();
  for (const char* source : {"camA", "mic", "nobody"}) {
    show(source);
    tick();
    EXPECT_EQ(notice->shown(), Shown{}) << source;
    EXPECT_TRUE(notice->findChildren<QLabel*>().empty()) << source;
  }
}

}  // namespace
