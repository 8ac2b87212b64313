// The Holding slide page's picture is the engine's drawing of the slide: what the page's menu
// adds shows in it, words in white over a dark picture, a slideshow with its first picture, and
// a slideshow holding a picture too large to decode neither stops the drawing nor the page.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "QovVovividir/Layers/Placement/StackPicture.h"
#include "QovVovividir/Pieces/Monitors/MonitorView.h"
#include "QovVovividir/Prepare/HoldingSlide/HoldingPageFixture.h"
#include "SceneCore/ShowBuilders.h"

namespace {

using SceneCore::LayerContent;

class HoldingSlidePageDrawnTest : public HoldingPageFixtures::HoldingPageTest {
 protected:
  // The picture as the page shows it now, only the drawn slide inside the monitor's frame.
  QImage drawn() const {
    QovVovividir::MonitorView& monitor = holdingPage->picture().monitor();
    const QRect slide = monitor.pictureRect().toAlignedRect().adjusted(4, 4, -4, -4);
    return monitor.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(slide);
  }

  // How many of the drawn slide's pixels pass the test.
  int countOf(const std::function<bool(const QColor&)>& test) const {
    const QImage picture = drawn();
    int found = 0;
    for (int y = 0; y < picture.height(); y += 2) {
      for (int x = 0; x < picture.width(); x += 2) found += test(picture.pixelColor(x, y)) ? 1 : 0;
    }
    return found;
  }

  // Waits until the page's picture shows it, letting the studio and the engine work.
  bool drawnUntil(const std::function<bool()>& shows) {
    return QTest::qWaitFor(
        [&] {
          main.runUntilIdle();
          QApplication::processEvents();
          return shows();
        },
        20000);
  }

  // White words, also as a busy renderer draws its previews smaller: enlarged again, their
  // strokes come out light grey.
  static bool white(const QColor& colour) {
    return colour.lightness() > 180 && colour.hslSaturation() < 40;
  }
  // Near that colour, as a picture's pixels come through the engine's conversions.
  static bool near(const QColor& colour, const QColor& wanted) {
    return std::abs(colour.red() - wanted.red()) < 40 &&
           std::abs(colour.green() - wanted.green()) < 40 &&
           std::abs(colour.blue() - wanted.blue()) < 40;
  }
  // Whether most of the slide is near that colour.
  bool mostly(const QColor& wanted) const {
    const QImage picture = drawn();
    const int all = ((picture.width() + 1) / 2) * ((picture.height() + 1) / 2);
    return all > 0 &&
           countOf([&](const QColor& colour) { return near(colour, wanted); }) * 10 > all * 9;
  }
};

TEST_F(HoldingSlidePageDrawnTest, WordsAddedFromTheMenuAreDrawnWhiteOverTheSlide) {
  const std::filesystem::path dark = makePicture("dark.png", "xc:black");
  openHolding({HoldingFixtures::slideshowOf("dark", {dark})});
  makeHoldingPage();
  ASSERT_TRUE(drawnUntil([&] { return mostly(Qt::black); })) << "the dark picture first";
  EXPECT_EQ(countOf(white), 0);

  chooseAddLayer("Words");
  EXPECT_TRUE(drawnUntil([&] { return countOf(white) > 50; }))
      << "the words come out white on the slide";
  grabHolding(*holdingPage, "words drawn");
}

TEST_F(HoldingSlidePageDrawnTest, ASlideshowAddedFromTheMenuShowsItsFirstPicture) {
  const std::filesystem::path red = makePicture("red.png", "xc:red");
  const std::filesystem::path blue = makePicture("blue.png", "xc:blue");
  openHolding({});
  makeHoldingPage();
  ASSERT_TRUE(drawnUntil([&] { return countOf(white) > 50; }))
      << "an empty slide is the plain slide, its words white";

  chooseAddLayer("Pictures (slideshow)\u2026");
  answerPicker({red, blue});
  const std::vector<SceneCore::Layer> layers = slide();
  ASSERT_EQ(layers.size(), 1u);
  const auto* show = layers.front().content.as<LayerContent::SlideshowCase>();
  ASSERT_NE(show, nullptr);
  ASSERT_EQ(show->show.pictures.size(), 2u);
  // The first picture's own colour, whichever of the two the dialog gave first.
  const QImage first(QString::fromStdString(show->show.pictures[0].filePath()->string()));
  ASSERT_FALSE(first.isNull());
  const QColor wanted = first.pixelColor(0, 0);
  EXPECT_TRUE(drawnUntil([&] { return mostly(wanted); })) << wanted.name().toStdString();
  grabHolding(*holdingPage, "slideshow drawn");
}

// A picture whose header asks for 100000 × 100000 pixels is kept in the slideshow as chosen;
// the engine draws on without it, and the words added after it show.
TEST_F(HoldingSlidePageDrawnTest, APictureTooLargeToDecodeStopsNothing) {
  const std::filesystem::path declared = makePicture("declared.png", "xc:green", 16, 16);
  HoldingPageFixtures::declareSize(declared, 100000, 100000);
  const std::filesystem::path dark = makePicture("dark.png", "xc:black");
  openHolding({});
  makeHoldingPage();

  chooseAddLayer("Pictures (slideshow)\u2026");
  answerPicker({declared, dark});
  ASSERT_EQ(slide().size(), 1u) << "kept as chosen, never decoded here";
  EXPECT_EQ(said(), "");
  chooseAddLayer("Words");
  ASSERT_EQ(slide().size(), 2u);
  EXPECT_TRUE(drawnUntil([&] { return countOf(white) > 50; }));
}

}  // namespace
