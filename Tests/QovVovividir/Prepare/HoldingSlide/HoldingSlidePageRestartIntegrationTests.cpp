// What is done on the Holding slide page outlives the studio: a slideshow added from the menu and
// given other timing, words given other text, size and colour in the inspector, and then the
// reset, each read back the same once the studio is shut down and opened again over the same
// folder, the slide's copies of the pictures still in the picture folder.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Prepare/HoldingSlide/HoldingPageFixture.h"
#include "SceneCore/ShowBuilders.h"

namespace {

using SceneCore::LayerContent;
using ShowBuilders::words;
using StreamBase::LayerID;

class HoldingSlidePageRestartTest : public HoldingPageFixtures::HoldingPageTest {
 protected:
  void reopen() {
    holdingPage.reset();
    settleAll();
    rig->shutdown();
    rig.reset();
    open();
    ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  }

  void clickRow(const std::string& layer) {
    auto* row = shown<QWidget>(QString::fromStdString("holding." + layer + ".select"));
    ASSERT_NE(row, nullptr) << layer;
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, 6));
    settleAll();
  }
};

TEST_F(HoldingSlidePageRestartTest, ThePagesEditsAreThereAfterTheStudioOpensAgain) {
  const std::filesystem::path red = makePicture("red.png", "xc:red");
  const std::filesystem::path blue = makePicture("blue.png", "xc:blue");
  openHolding({words("holding-words")});
  makeHoldingPage();

  // A slideshow of two pictures, selected as it comes: 15 s a picture, cut.
  chooseAddLayer("Pictures (slideshow)\u2026");
  answerPicker({red, blue});
  const std::optional<LayerID> show = holding().selected();
  ASSERT_TRUE(show.has_value());
  auto* seconds = shown<QComboBox>("holding.seconds");
  ASSERT_NE(seconds, nullptr);
  ASSERT_EQ(seconds->currentText(), "10 s");
  seconds->setFocus();
  QTest::keyClick(seconds, Qt::Key_Down);
  settleAll();
  press("holding.fades.Cut");

  // The words: new text on Return, large, gold.
  clickRow("holding-words");
  auto* text = shown<QLineEdit>("holding.words.text");
  ASSERT_NE(text, nullptr);
  text->selectAll();
  QTest::keyClicks(text, "Back in a moment");
  QTest::keyClick(text, Qt::Key_Return);
  settleAll();
  press("holding.words.size.Large");
  press("holding.words.colour.gold");
  ASSERT_EQ(said(), "");

  const std::vector<SceneCore::Layer> before = slide();
  const std::optional<LayerContent> showNow = holding().content(*show);
  ASSERT_TRUE(showNow.has_value());
  const auto* slideshow = showNow->as<LayerContent::SlideshowCase>();
  ASSERT_NE(slideshow, nullptr);
  EXPECT_EQ(slideshow->show.seconds, 15);
  EXPECT_FALSE(slideshow->show.fades);
  const std::optional<LayerContent> wordsContent = contentOf("holding-words");
  ASSERT_TRUE(wordsContent.has_value());
  const auto* wordsNow = wordsContent->as<LayerContent::WordsCase>();
  ASSERT_NE(wordsNow, nullptr);
  EXPECT_EQ(wordsNow->words.text, "Back in a moment");
  EXPECT_EQ(wordsNow->words.size, 144);
  EXPECT_DOUBLE_EQ(wordsNow->words.red, 0.85);
  EXPECT_DOUBLE_EQ(wordsNow->words.green, 0.68);
  EXPECT_DOUBLE_EQ(wordsNow->words.blue, 0.25);

  reopen();
  EXPECT_EQ(slide(), before);
  ASSERT_TRUE(holding().library().has_value());
  const std::optional<LayerContent> keptContent = holding().content(*show);
  ASSERT_TRUE(keptContent.has_value());
  const auto* kept = keptContent->as<LayerContent::SlideshowCase>();
  ASSERT_NE(kept, nullptr);
  for (const Platform::Url& picture : kept->show.pictures) {
    const std::filesystem::path file = picture.filePath().value_or(std::filesystem::path());
    EXPECT_EQ(file.parent_path(), *holding().library());
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
  }

  // Over the reopened studio the page shows it so, and the reset outlives the studio too.
  makeHoldingPage();
  EXPECT_EQ(summaryLine(), "2 of 2 layers seen. At most 4 pictures are seen; words do not count.");
  press("holding.reset");
  answerBox(holdingPage->resetQuestion(), ".reset");
  const std::vector<SceneCore::Layer> reset = slide();
  ASSERT_EQ(reset.size(), 1u);
  EXPECT_EQ(reset.front().id, LayerID("holding-words"));

  reopen();
  EXPECT_EQ(slide(), reset);
  makeHoldingPage();
  EXPECT_FALSE(holdingPage->resetButton().isEnabled());
  grabHolding(*holdingPage, "reopened after the reset");
}

}  // namespace
