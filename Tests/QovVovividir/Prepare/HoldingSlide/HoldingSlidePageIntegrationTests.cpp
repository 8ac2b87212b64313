// The Holding slide page over a church's real studio: what its summary says of the slide, when
// the slide can be reset and what the reset question does, words added from the menu, the
// inspector of the selected layer and its width, and removing a layer with the undo that
// brings it back, also with the show changing under an open question.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Layers/Inspector/LayerProperties.h"
#include "QovVovividir/Layers/List/StackRows.h"
#include "QovVovividir/Layers/List/StackUndo.h"
#include "QovVovividir/Layers/Placement/StackPicture.h"
#include "QovVovividir/Prepare/HoldingSlide/HoldingPageFixture.h"
#include "QovVovividir/Prepare/Page/PrepareCard.h"
#include "SceneCore/ShowBuilders.h"

namespace {

using HoldingPageFixtures::hidden;
using HoldingPageFixtures::imageOf;
using HoldingPageFixtures::locked;
using QovVovividir::HoldingLayerControls;
using QovVovividir::HoldingSlidePage;
using QovVovividir::LayerProperties;
using SceneCore::Layer;
using ShowBuilders::words;
using StreamBase::LayerID;

// Drives the page as an operator would and compares what it shows with the layers read back from
// the slide. A test opens a slide with openHolding, builds the page over it with makeHoldingPage,
// then presses buttons, clicks rows and answers questions. That order matters, and the page is
// dropped before its studio is shut down. Calls made straight on holding() are changes that do not
// come through the page, so settleAll follows them to let the page catch up before it is checked.
constexpr const char* nothingSeen =
    "Nothing seen: viewers see the plain slide, \"We'll be right back\".";

class HoldingSlidePageTest : public HoldingPageFixtures::HoldingPageTest {
 protected:
  // The studio shut down and opened again over another Holding slide, with a new page.
  void reopenWith(std::vector<Layer> layers) {
    // The page goes first, while the studio it was built over still runs, and settleAll lets
    // pending work finish before the shutdown. The rig is then let go, so that openHolding starts
    // with nothing left of the old studio.
    holdingPage.reset();
    settleAll();
    rig->shutdown();
    rig.reset();
    openHolding(std::move(layers));
    makeHoldingPage();
  }

  // Selects the layer with a click on its row, as the operator does.
  void clickRow(const std::string& layer) {
    // The row is found by a name built from the layer's id: "show" gives "holding.show.select". A
    // failed ASSERT here leaves only this helper, so the calling test goes on with its old
    // selection and fails again further down.
    auto* row = shown<QWidget>(QString::fromStdString("holding." + layer + ".select"));
    ASSERT_NE(row, nullptr) << layer;
    // Clicked at half the width but 6 pixels from the top, where QTest would otherwise click the
    // centre of the row.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, 6));
    settleAll();
  }

  // Looked up afresh at each call. Null is an ordinary answer: with no layer selected the page
  // shows the hint instead.
  LayerProperties* inspector() const { return shown<LayerProperties>("layers.selected"); }

  // The Holding controls the inspector shows; none when it shows none.
  HoldingLayerControls* holdingControls() const {
    LayerProperties* shownInspector = inspector();
    return shownInspector ? firstOf<HoldingLayerControls>(*shownInspector) : nullptr;
  }
};

// The summary and the reset button look at different things. Hidden layers drop out of the seen
// count, yet a hidden picture or slideshow still enables the reset, while words alone leave it
// disabled.
TEST_F(HoldingSlidePageTest, TheSummaryCountsTheSeenLayersAndTheResetWaitsForAPicture) {
  const std::filesystem::path red = makePicture("red.png");
  const struct {
    const char* name;
    std::vector<Layer> layers;
    std::string summary;
    bool canReset;
  } cases[] = {
      {"an empty slide", {}, nothingSeen, false},
      {"one seen words layer",
       {words("w1")},
       "1 of 1 layer seen. At most 4 pictures are seen; words do not count.",
       false},
      {"one of two seen: the noun follows the total",
       {words("w1"), hidden(words("w2"))},
       "1 of 2 layers seen. At most 4 pictures are seen; words do not count.",
       false},
      {"two hidden words", {hidden(words("w1")), hidden(words("w2"))}, nothingSeen, false},
      {"a picture file",
       {words("w1"), imageOf("pic", red, 320, 180)},
       "2 of 2 layers seen. At most 4 pictures are seen; words do not count.",
       true},
      {"a hidden slideshow",
       {hidden(HoldingFixtures::slideshowOf("show", {red})), words("w1")},
       "1 of 2 layers seen. At most 4 pictures are seen; words do not count.",
       true},
      {"a hidden picture alone", {hidden(imageOf("pic", red, 320, 180))}, nothingSeen, true},
  };
  // reopenWith shuts down a running studio, so there has to be one, with its page, before the
  // first case.
  openHolding({});
  makeHoldingPage();
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    reopenWith(each.layers);
    EXPECT_EQ(summaryLine(), each.summary);
    EXPECT_EQ(holdingPage->resetButton().isEnabled(), each.canReset);
    // The list has a row for hidden layers too: two hidden words give two rows under the sentence
    // that nothing is seen.
    EXPECT_EQ(holdingPage->rows().rows().size(), each.layers.size());
  }
}

TEST_F(HoldingSlidePageTest, TheResetIsAskedFirstAndUndoBringsThePicturesBack) {
  const std::filesystem::path red = makePicture("red.png");
  openHolding({words("holding-words"), HoldingFixtures::slideshowOf("show", {red}),
               imageOf("pic", red, 320, 180)});
  makeHoldingPage();
  // The ids in their order, so that Cancel and Undo are held to the sequence of the layers and not
  // just to their presence.
  const std::vector<std::string> before = slideIDs();

  press("holding.reset");
  // The press returns with the question still open. It must not wait for the answer inside the
  // click, or the test could neither inspect the box nor answer it.
  QMessageBox* box = holdingPage->resetQuestion();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->objectName(), "holding.resetquestion");
  EXPECT_EQ(box->text(), "Reset to the plain slide?");
  EXPECT_EQ(box->informativeText(),
            "Every slideshow and picture is removed; the words stay. Undo brings them back.");
  // Window modal blocks the page's own window and leaves the application's other windows usable.
  EXPECT_EQ(box->windowModality(), Qt::WindowModal);
  EXPECT_TRUE(box->isVisible());
  grabHolding(*box, "reset question");

  answerBox(box, ".cancel");
  EXPECT_EQ(holdingPage->resetQuestion(), nullptr);
  EXPECT_EQ(slideIDs(), before) << "Cancel changes nothing";

  press("holding.reset");
  // The page is asked for its question again: the first box was given up on Cancel, so the old
  // pointer must not be used.
  answerBox(holdingPage->resetQuestion(), ".reset");
  EXPECT_EQ(slideIDs(), std::vector<std::string>{"holding-words"}) << "the words stay";
  EXPECT_EQ(holdingPage->rows().rows().size(), 1u);
  EXPECT_FALSE(holdingPage->resetButton().isEnabled());
  EXPECT_EQ(said(), "");

  // The reset took two layers in one step, so a single undo brings the slide from one row back to
  // three.
  press("holding.undo");
  EXPECT_EQ(slideIDs(), before);
  EXPECT_TRUE(holdingPage->resetButton().isEnabled());
  EXPECT_EQ(holdingPage->rows().rows().size(), 3u);
}

// The button asks whether there is a picture, locked or not; the reset itself leaves locked layers
// in place. Here the locked picture is the only one, so the button is enabled but the confirmed
// reset has nothing to remove.
TEST_F(HoldingSlidePageTest, AResetWithOnlyLockedPicturesLeftSaysSoAndChangesNothing) {
  const std::filesystem::path red = makePicture("red.png");
  openHolding({words("holding-words"), locked(imageOf("pic", red, 320, 180))});
  makeHoldingPage();
  ASSERT_TRUE(holdingPage->resetButton().isEnabled()) << "a locked picture is still a picture";
  press("holding.reset");
  answerBox(holdingPage->resetQuestion(), ".reset");
  EXPECT_EQ(said(), "Nothing to change.");
  EXPECT_EQ(slideIDs(), (std::vector<std::string>{"holding-words", "pic"}));

  // The next edit that is done clears the message.
  chooseAddLayer("Words");
  EXPECT_EQ(said(), "");
  EXPECT_EQ(slide().size(), 3u);
}

TEST_F(HoldingSlidePageTest, WordsFromTheMenuAndTheInspectorOfTheSelectedLayer) {
  openHolding({});
  makeHoldingPage();
  EXPECT_EQ(addLayerEntries(),
            (std::vector<std::string>{"Pictures (slideshow)\u2026", "Words", "A picture\u2026"}))
      << "no library entry without the library";
  EXPECT_TRUE(visible("holding.inspector.empty"));
  // Plain text keeps the label from guessing whether its text is markup, as Qt's automatic format
  // does.
  EXPECT_EQ(shown<QLabel>("holding.inspector.empty")->textFormat(), Qt::PlainText);
  EXPECT_EQ(inspector(), nullptr);
  grabHolding(*holdingPage, "empty slide");

  chooseAddLayer("Words");
  // Kept in a local so that the content pointer taken from its front layer stays valid for the
  // checks below.
  const std::vector<Layer> layers = slide();
  ASSERT_EQ(layers.size(), 1u);
  const auto* added = layers.front().content.as<SceneCore::LayerContent::WordsCase>();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->words.text, "We'll be right back");
  EXPECT_EQ(added->words.size, 96);
  EXPECT_EQ(summaryLine(), "1 of 1 layer seen. At most 4 pictures are seen; words do not count.");

  // The new layer is selected and inspected at once.
  const std::string id = layers.front().id.rawValue;
  EXPECT_EQ(holding().selected(), LayerID(id));
  ASSERT_NE(inspector(), nullptr);
  EXPECT_FALSE(visible("holding.inspector.empty"));
  HoldingLayerControls* controls = holdingControls();
  ASSERT_NE(controls, nullptr);
  EXPECT_EQ(controls->layer(), LayerID(id));
  EXPECT_FALSE(controls->addFromLibrary()) << "no library, no library offer";
  grabHolding(*holdingPage, "words selected");

  // Another layer selected: the same inspector, given the other row.
  chooseAddLayer("Words");
  // A new layer goes to the front of the slide, so front() is the second words layer and the
  // earlier one is now behind it.
  const std::string second = slideIDs().front();
  ASSERT_NE(second, id);
  ASSERT_EQ(holding().selected(), LayerID(second));
  clickRow(id);
  // Held across the next click: an equal pointer afterwards shows that the widget was reused,
  // while its item and its Holding controls have to move on to the other layer.
  LayerProperties* first = inspector();
  ASSERT_EQ(inspector()->item().id, LayerID(id));
  clickRow(second);
  EXPECT_EQ(inspector(), first);
  EXPECT_EQ(inspector()->item().id, LayerID(second));
  ASSERT_NE(holdingControls(), nullptr);
  EXPECT_EQ(holdingControls()->layer(), LayerID(second));

  // Deselected: the hint again.
  press("layers.selected.deselect");
  EXPECT_EQ(holding().selected(), std::nullopt);
  EXPECT_EQ(inspector(), nullptr);
  EXPECT_TRUE(visible("holding.inspector.empty"));
}

TEST_F(HoldingSlidePageTest, ASelectedSlideshowIsInspectedWithItsOwnControls) {
  const std::filesystem::path red = makePicture("red.png");
  const std::filesystem::path blue = makePicture("blue.png", "xc:blue");
  openHolding({words("holding-words"), HoldingFixtures::slideshowOf("show", {red, blue})});
  makeHoldingPage();
  clickRow("show");
  ASSERT_NE(holdingControls(), nullptr);
  EXPECT_EQ(holdingControls()->layer(), LayerID("show"));
  grabHolding(*holdingPage, "slideshow selected");

  // Removed elsewhere while inspected: the hint takes its place.
  holding().remove(LayerID("show"));
  settleAll();
  EXPECT_EQ(inspector(), nullptr);
  EXPECT_TRUE(visible("holding.inspector.empty"));
}

TEST_F(HoldingSlidePageTest, TheColumnsAndThePictureFollowThePageSize) {
  openHolding({});
  // The inspector column is 300 wide at 1599 and 340 from 1600. The picture is 16:9 and takes 0.45
  // of the page's height until its width reaches 960. A height of 900 gives 405, so 720 × 405; 700
  // gives 315, so 560 × 315. A height of 1600 would give 720 and a width of 1280, so the cap makes
  // it 960 × 540.
  const struct {
    QSize page;
    int inspector;
    QSize picture;
  } cases[] = {
      {{1599, 900}, 300, {720, 405}},
      {{1600, 900}, 340, {720, 405}},
      // Wide and tall: at most 960 wide.
      {{2400, 1600}, 340, {960, 540}},
      // Short: at most 0.45 of the page's height.
      {{1440, 700}, 300, {560, 315}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::Message() << each.page.width() << " × " << each.page.height());
    // Only the page is rebuilt for each size; the studio and its empty slide stay open throughout.
    holdingPage.reset();
    makeHoldingPage(each.page);
    EXPECT_EQ(holdingPage->inspectorColumn().width(), each.inspector);
    // The static function must agree with the column as laid out, so a change to one has to be
    // made in the other.
    EXPECT_EQ(HoldingSlidePage::inspectorWidth(each.page.width()), each.inspector);
    EXPECT_EQ(holdingPage->picture().size(), each.picture);
  }
}

TEST_F(HoldingSlidePageTest, RemovingALayerIsAskedAndUndoOrItsKeyBringsItBack) {
  openHolding({words("holding-words"), words("second")});
  makeHoldingPage();
  clickRow("second");
  press("layers.selected.remove");
  QMessageBox* box = holdingPage->removeLayerQuestion();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->objectName(), "holding.removelayer");
  EXPECT_TRUE(box->isVisible());
  answerBox(box, ".cancel");
  EXPECT_EQ(slideIDs(), (std::vector<std::string>{"holding-words", "second"}));

  press("layers.selected.remove");
  answerBox(holdingPage->removeLayerQuestion(), ".remove");
  EXPECT_EQ(slideIDs(), std::vector<std::string>{"holding-words"});
  EXPECT_TRUE(visible("holding.inspector.empty"));

  press("holding.undo");
  EXPECT_EQ(slideIDs(), (std::vector<std::string>{"holding-words", "second"}));

  // Remove is a button of the inspector, which is shown for a selected layer, so the restored
  // layer is selected before it can be removed again.
  holding().select(LayerID("second"));
  settleAll();
  press("layers.selected.remove");
  answerBox(holdingPage->removeLayerQuestion(), ".remove");
  ASSERT_EQ(slideIDs(), std::vector<std::string>{"holding-words"});
  // The question gone, the page's window is the one the operator types in again.
  activate();
  // Sent to the page itself, not to the undo button. With Qt's usual mapping, ControlModifier is
  // the Command key on macOS.
  QTest::keyClick(holdingPage.get(), Qt::Key_Z, Qt::ControlModifier);
  settleAll();
  EXPECT_EQ(slideIDs(), (std::vector<std::string>{"holding-words", "second"}));
}

// The layer asked about is gone by the time Remove is chosen: the stack refuses, nothing else
// goes, and the page stands.
TEST_F(HoldingSlidePageTest, ARemoveConfirmedAfterTheLayerWentRemovesNothingElse) {
  openHolding({words("holding-words"), words("second")});
  makeHoldingPage();
  clickRow("second");
  press("layers.selected.remove");
  QMessageBox* box = holdingPage->removeLayerQuestion();
  ASSERT_NE(box, nullptr);
  holding().remove(LayerID("second"));
  settleAll();
  ASSERT_EQ(slideIDs(), std::vector<std::string>{"holding-words"});
  // The question outlives its layer, so the same box can still be answered. A removal that went by
  // row position or by the current selection could take "holding-words" here, which is why the ids
  // are compared again.
  answerBox(box, ".remove");
  EXPECT_EQ(slideIDs(), std::vector<std::string>{"holding-words"});
  EXPECT_NE(said(), "") << "the refusal is said";
}

// A page that goes with its reset question open: the question goes too, and nothing is reset.
TEST_F(HoldingSlidePageTest, APageClosedWithItsQuestionOpenLeavesTheSlideAlone) {
  const std::filesystem::path red = makePicture("red.png");
  openHolding({words("holding-words"), imageOf("pic", red, 320, 180)});
  makeHoldingPage();
  press("holding.reset");
  // A QPointer turns null when the box is destroyed, so it can be checked after the page has gone,
  // where a plain pointer would dangle.
  const QPointer<QMessageBox> box = holdingPage->resetQuestion();
  ASSERT_FALSE(box.isNull());
  holdingPage.reset();
  // Gives any deferred deletion its turn before the box is expected to be gone.
  settleAll();
  EXPECT_TRUE(box.isNull());
  EXPECT_EQ(slideIDs(), (std::vector<std::string>{"holding-words", "pic"}));
}

TEST_F(HoldingSlidePageTest, TheAddMenuOpensItsEntriesUnderTheButton) {
  openHolding({});
  makeHoldingPage();
  QToolButton& button = holdingPage->addLayerMenu();
  EXPECT_EQ(button.objectName(), "holding.addlayer");
  // InstantPopup opens the menu on a plain press, with no delay and no separate action for the
  // button.
  EXPECT_EQ(button.popupMode(), QToolButton::InstantPopup);
  EXPECT_EQ(button.height(), 32);
  QMenu* menu = button.menu();
  ASSERT_NE(menu, nullptr);
  // popup returns at once, where exec would wait for a choice. The point (0, height) is the
  // button's lower left corner, turned into screen coordinates.
  menu->popup(button.mapToGlobal(QPoint(0, button.height())));
  settleAll();
  ASSERT_TRUE(menu->isVisible());
  grabHolding(*menu, "add menu open");
  menu->hide();
}

}  // namespace
