// The placement overlay over a church's real studio: the slide's box, handles, distances and
// guides as drawn over the Next monitor, a drag that lands in the Next scene and stays there
// after the studio is opened again, and crop mode by double click and by keys.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QTest>

#include "QovVovividir/Layers/Placement/PlacementDrawing.h"
#include "QovVovividir/Layers/Placement/PlacementStage.h"
#include "QovVovividir/Live/Window/LiveKeysFixture.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using namespace PlacementFixtures;
namespace Drawing = QovVovividir::PlacementDrawing;
namespace Theme = QovVovividir::Theme;

const QSizeF monitorSize(960, 540);

// A point on the top edge of the label's amber plate, above its text.
QPoint plateTop(const Drawing::Label& label) {
  const double height = QFontMetricsF(Theme::label()).height();
  return QPointF(label.centre.x(), label.centre.y() - height / 2 + 1.5).toPoint();
}

class PlacementOverlayTest : public PlacementTest {
 protected:
  QWidget* boxMarker() const { return overlay->findChild<QWidget*>("next.box"); }
  QImage grabbed(const char* state) const {
    return ViewTests::savedGrab(*monitor, "Layers", state);
  }
};

TEST_F(PlacementOverlayTest, TheSlideShowsItsBoxAndHandlesAndWhileDraggedItsDistancesAndGuides) {
  openStage();
  EXPECT_EQ(overlay->objectName(), QStringLiteral("next.placement"));
  QWidget* box = boxMarker();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->geometry(), QRect(50, 25, 400, 225)) << "the slide's box at half scale";

  const std::array<Drawing::Label, 4> before =
      Drawing::labels(PixelRect{100, 50, 800, 450}, StreamBase::CanvasSize::hd, monitorSize);
  QImage still = grabbed("overlay box and handles");
  EXPECT_TRUE(near(still.pixelColor(51, 80), Theme::red())) << "the outline";
  EXPECT_TRUE(near(still.pixelColor(50, 25), Theme::text())) << "the top-left handle";
  EXPECT_TRUE(near(still.pixelColor(450, 250), Theme::text())) << "the bottom-right handle";
  EXPECT_FALSE(near(still.pixelColor(plateTop(before[0])), Theme::amber()))
      << "no distances before a drag";

  // The slide's middle dragged onto the canvas's middle, where it snaps to the centre lines.
  press(*overlay, QPointF(250, 137.5));
  moveHeld(*overlay, QPointF(400, 220));
  moveHeld(*overlay, QPointF(480, 270));
  settle();
  ASSERT_TRUE(rig->layers().dragging());
  EXPECT_TRUE(overlay->pressed());
  const std::optional<PixelRect> dragged = slideBox();
  ASSERT_TRUE(dragged);
  EXPECT_EQ(*dragged, (PixelRect{560, 315, 800, 450}));
  ASSERT_FALSE(rig->layers().guides().empty());
  const std::array<Drawing::Label, 4> during =
      Drawing::labels(*dragged, StreamBase::CanvasSize::hd, monitorSize);
  QImage moving = grabbed("overlay dragging with labels and guides");
  for (const Drawing::Label& label : during) {
    EXPECT_TRUE(near(moving.pixelColor(plateTop(label)), Theme::amber()))
        << label.text.toStdString();
  }
  for (const SceneCore::Guide& guide : rig->layers().guides()) {
    const QRect line = Drawing::guideLine(guide, 0.5, monitorSize).toRect();
    // Away from the labels and the box: a few points from the picture's edge along the line.
    const QPoint on = guide.axis == SceneCore::Guide::Axis::x ? QPoint(line.left(), 8)
                                                              : QPoint(8, line.top());
    EXPECT_TRUE(near(moving.pixelColor(on), Theme::amber())) << guide.position;
  }

  release(*overlay, QPointF(480, 270));
  settle();
  EXPECT_FALSE(rig->layers().dragging());
  EXPECT_FALSE(overlay->pressed());
  QImage after = grabbed("overlay after the drag");
  EXPECT_FALSE(near(after.pixelColor(plateTop(during[0])), Theme::amber()))
      << "the distances go with the drag";
  EXPECT_EQ(box->geometry(), QRect(280, 157, 400, 226)) << "the box at (280, 157.5), widened to whole points";
}

TEST_F(PlacementOverlayTest, ADraggedBoxLandsInTheNextSceneAndStaysThereAfterReopening) {
  openStage();
  // A click on the slide changes nothing and leaves no message.
  press(*overlay, QPointF(250, 137));
  release(*overlay, QPointF(250, 137));
  settle();
  EXPECT_EQ(rig->said(), std::nullopt);
  EXPECT_EQ(slideBox(), (PixelRect{100, 50, 800, 450}));

  // Control held while it moves switches snapping off, so the box follows the pointer exactly.
  press(*overlay, QPointF(250, 137));
  moveHeld(*overlay, QPointF(280, 150), Qt::ControlModifier);
  moveHeld(*overlay, QPointF(300, 162), Qt::ControlModifier);
  release(*overlay, QPointF(300, 162), Qt::ControlModifier);
  settle();
  EXPECT_EQ(slideBox(), (PixelRect{200, 100, 800, 450}));
  EXPECT_EQ(rig->state().next, SceneID("talk"));
  EXPECT_EQ(rig->said(), std::nullopt);

  stage.reset();
  rig->shutdown();
  rig.reset();
  open(RigFixtures::churchInputs());
  ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  rig->switcher().putInNext(SceneID("talk"));
  rig->layers().showList(true);
  main.runUntilIdle();
  EXPECT_EQ(slideBox(), (PixelRect{200, 100, 800, 450}));
}

TEST_F(PlacementOverlayTest, TakingTheOverlayAwayMidDragEndsTheGesture) {
  openStage();
  press(*overlay, QPointF(250, 137));
  moveHeld(*overlay, QPointF(260, 140));
  settle();
  ASSERT_TRUE(rig->layers().dragging());
  monitor->setOverlay(nullptr);
  settle();
  EXPECT_FALSE(rig->layers().dragging());
  EXPECT_TRUE(rig->layers().guides().empty());
}

TEST_F(PlacementOverlayTest, ADoubleClickOnTheSlideCropsItInAmberUntilReturn) {
  openStage();
  showSideCamera();
  press(*overlay, QPointF(250, 137));
  release(*overlay, QPointF(250, 137));
  secondClick(*overlay, QPointF(250, 137));
  settle();
  EXPECT_EQ(rig->layers().cropping(), LayerID("talk-slide")) << "the release keeps crop mode";
  EXPECT_FALSE(overlay->pressed());
  QImage cropping = grabbed("overlay crop mode");
  EXPECT_TRUE(near(cropping.pixelColor(51, 80), Theme::amber())) << "the outline turns amber";

  overlay->setFocus();
  QTest::keyClick(overlay, Qt::Key_Return);
  settle();
  EXPECT_EQ(rig->layers().cropping(), std::nullopt);
  EXPECT_TRUE(near(grabbed("overlay after crop mode").pixelColor(51, 80), Theme::red()));
}

// The crop keys over the Holding slide's own editor, as a page outside the live window hosts
// the overlay: each row is a key typed on what the one before it left.
TEST_F(PlacementOverlayTest, TheCropKeysStartAndEndCropModeOfAStackEditor) {
  openStudio();
  Studio::StackEditor& holding = rig->board().holding();
  holding.select(LayerID("holding-picture"));
  LiveKeysFixtures::KeyCatcher page;
  auto* placing = new QovVovividir::PlacementOverlay(*rig, QSize(960, 540), &holding, "holding",
                                                     &page);
  page.resize(960, 540);
  page.show();
  page.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  placing->setFocus();
  settle();
  ASSERT_NE(placing->findChild<QWidget*>("holding.box"), nullptr);

  // A typed character, or a key when `typed` is 0.
  struct Step {
    const char* what;
    char typed;
    Qt::Key key;
    bool cropping;
    bool passedOn;
  };
  const std::vector<Step> steps{
      {"a capital C is not the crop key", 'C', Qt::Key_unknown, false, true},
      {"Return without crop mode", 0, Qt::Key_Return, false, true},
      {"c starts crop mode", 'c', Qt::Key_unknown, true, false},
      {"a further c is passed on", 'c', Qt::Key_unknown, true, true},
      {"Return ends it", 0, Qt::Key_Return, false, false},
      {"c again", 'c', Qt::Key_unknown, true, false},
      {"Escape ends it", 0, Qt::Key_Escape, false, false},
      {"c once more", 'c', Qt::Key_unknown, true, false},
      {"Enter ends it", 0, Qt::Key_Enter, false, false},
      {"Escape without crop mode", 0, Qt::Key_Escape, false, true},
  };
  for (const Step& step : steps) {
    page.keys.clear();
    if (step.typed != 0) {
      QTest::keyClick(placing, step.typed);
    } else {
      QTest::keyClick(placing, step.key);
    }
    settle();
    EXPECT_EQ(holding.cropping().has_value(), step.cropping) << step.what;
    EXPECT_EQ(!page.keys.empty(), step.passedOn) << step.what;
  }
  QKeyEvent repeated(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"), true);
  QApplication::sendEvent(placing, &repeated);
  settle();
  EXPECT_TRUE(holding.cropping().has_value()) << "a held c's repeats count as well";
  EXPECT_EQ(rig->layers().cropping(), std::nullopt) << "the Next scene is not cropped";
  delete placing;
}

}  // namespace
