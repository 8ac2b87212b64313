// Which calls the placement overlay makes of its stack for each pointer gesture, with the
// modifiers held at each event, and what it draws for boxes no real stack would hold; the
// stack is scripted, the canvas the real studio's (1920 × 1080, shown at half size).
#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

#include "QovVovividir/Layers/Placement/PlacementStage.h"
#include "QovVovividir/Layers/Placement/ScriptedPlacingLayers.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using namespace PlacementFixtures;
using Calls = std::vector<std::string>;
using ViewTests::ScriptedPlacingLayers;
namespace Theme = QovVovividir::Theme;

class PlacementOverlayCallsTest : public PlacementTest {
 protected:
  void SetUp() override {
    PlacementTest::SetUp();
    // The selection and its box are in place before the stage opens, so the overlay starts out
    // with a layer to outline.
    stack.selection = LayerID("a");
    stack.boxes = {{LayerID("a"), PixelRect{100, 50, 800, 450}}};
    stack.changed();
    openStage(&stack);
  }

  // Puts these boxes on the overlay with two guides: one at 480 points, in the middle of the
  // picture, and one a trillion pixels down, far outside it. Set the selection before calling
  // this, since the change is announced here.
  void show(std::vector<Studio::PlacingLayers::EditedBox> boxes, bool dragging) {
    stack.boxes = std::move(boxes);
    stack.isDragging = dragging;
    stack.guideLines = {{SceneCore::Guide::Axis::x, 960, SceneCore::Guide::Kind::centre},
                        {SceneCore::Guide::Axis::y, 1e12, SceneCore::Guide::Kind::third}};
    stack.changed();
    settle();
  }

  // The marker's name is the overlay's own plus ".box".
  QWidget* boxMarker() const { return overlay->findChild<QWidget*>("next.box"); }

  // Made before the stage and dropped after it: the overlay calls it to its end.
  ScriptedPlacingLayers stack;
};

// The press itself is followed by a drag to the same point, so the stack gets a position even when
// the pointer never moves. The press also carries the overlay's size, which the stack needs to
// relate points to its canvas.
TEST_F(PlacementOverlayCallsTest, AClickWithoutMovementIsAPressOneDragAndARelease) {
  press(*overlay, QPointF(100, 60));
  EXPECT_TRUE(overlay->pressed());
  release(*overlay, QPointF(100, 60));
  EXPECT_FALSE(overlay->pressed());
  EXPECT_EQ(stack.calls, (Calls{"press 100,60 in 960x540", "drag 100,60", "release"}));
}

TEST_F(PlacementOverlayCallsTest, TheModifiersAreReadAtEveryEventSoShiftPressedHalfwayCountsFromThen) {
  press(*overlay, QPointF(10, 20));
  moveHeld(*overlay, QPointF(30, 40));
  moveHeld(*overlay, QPointF(50, 60), Qt::ShiftModifier);
  moveHeld(*overlay, QPointF(70, 80), Qt::ShiftModifier | Qt::AltModifier);
  // Meta has no counterpart in the stack, so just the command from Control comes through.
  moveHeld(*overlay, QPointF(90, 100), Qt::ControlModifier | Qt::MetaModifier);
  release(*overlay, QPointF(90, 100));
  EXPECT_EQ(stack.calls, (Calls{"press 10,20 in 960x540", "drag 10,20", "drag 30,40",
                                "drag 50,60 shift", "drag 70,80 shift option",
                                "drag 90,100 command", "release"}));

  // With Shift held from the start, both the press and the drag it brings carry it. The release
  // carries no modifiers even though Shift is still down.
  stack.calls.clear();
  press(*overlay, QPointF(5, 5), Qt::ShiftModifier);
  release(*overlay, QPointF(5, 5), Qt::ShiftModifier);
  EXPECT_EQ(stack.calls, (Calls{"press 5,5 in 960x540 shift", "drag 5,5 shift", "release"}));
}

TEST_F(PlacementOverlayCallsTest, ADoubleClickIsAWholeGestureThatThenCropsWhatCanBeCropped) {
  struct Case {
    const char* what;
    std::optional<LayerID> selection;
    bool croppable;
    Calls calls;
  };
  // A double click reaches the stack as two presses, each with its drag. The list stops short of
  // the second release because a crop, where there is one, starts between that drag and the
  // release.
  const Calls twoGestures{"press 20,30 in 960x540", "drag 20,30", "release",
                          "press 20,30 in 960x540", "drag 20,30"};
  Calls cropped = twoGestures;
  cropped.push_back("startCrop a");
  cropped.push_back("release");
  Calls uncropped = twoGestures;
  uncropped.push_back("release");
  // Cropping needs both a selection and a stack that can crop it: the last case says yes to
  // cropping but has no layer to name, so startCrop is not called.
  const std::vector<Case> cases{
      {"a croppable selection", LayerID("a"), true, cropped},
      {"a selection that cannot be cropped", LayerID("a"), false, uncropped},
      {"nothing selected", std::nullopt, true, uncropped},
  };
  for (const Case& each : cases) {
    stack.calls.clear();
    // Clears any crop the case before may have left, so each double click starts from plain
    // placement.
    stack.croppingLayer.reset();
    stack.selection = each.selection;
    stack.croppable = each.croppable;
    stack.changed();
    settle();
    press(*overlay, QPointF(20, 30));
    release(*overlay, QPointF(20, 30));
    secondClick(*overlay, QPointF(20, 30));
    EXPECT_EQ(stack.calls, each.calls) << each.what;
    EXPECT_FALSE(overlay->pressed()) << each.what;
  }
}

// The second press arrives while the first is still open. The overlay sends the missing release
// before the new press, so the stack sees two complete gestures and not one nested in the other.
TEST_F(PlacementOverlayCallsTest, APressAfterALostReleaseEndsTheOldGestureFirst) {
  press(*overlay, QPointF(10, 10));
  moveHeld(*overlay, QPointF(20, 20));
  press(*overlay, QPointF(30, 30));
  release(*overlay, QPointF(30, 30));
  EXPECT_EQ(stack.calls, (Calls{"press 10,10 in 960x540", "drag 10,10", "drag 20,20", "release",
                                "press 30,30 in 960x540", "drag 30,30", "release"}));
}

// A hovering move, a release without a press and a right click must each leave the stack without a
// call and the overlay unpressed.
TEST_F(PlacementOverlayCallsTest, OtherButtonsAndMovesWithoutAPressAreLeftToTheWidgetsUnder) {
  pointer(*overlay, QEvent::MouseMove, QPointF(40, 40), Qt::NoButton);
  release(*overlay, QPointF(40, 40));
  QTest::mouseClick(overlay, Qt::RightButton, Qt::NoModifier, QPoint(40, 40));
  EXPECT_TRUE(stack.calls.empty());
  EXPECT_FALSE(overlay->pressed());
}

// Boxes a real stack would rarely hold: drawn cut to the picture or not at all, never a crash,
// and the pointer goes to the stack all the same.
TEST_F(PlacementOverlayCallsTest, BoxesOffThePictureHugeOrMissingAreCutOrLeftOut) {
  struct Case {
    const char* what;
    std::vector<Studio::PlacingLayers::EditedBox> boxes;
    std::optional<QRect> marker;
    std::optional<LayerID> selection = LayerID("a");
  };
  // Markers are in points, at half the canvas size and cut two points inside the picture. The
  // first box covers x from -200 to 200 and y from -100 to 125, which leaves 198 by 123 from (2,
  // 2). Cases without a marker expect it to exist but stay hidden.
  const std::vector<Case> cases{
      {"partly off the top left", {{LayerID("a"), PixelRect{-400, -200, 800, 450}}},
       QRect(2, 2, 198, 123)},
      {"a billion pixels wide", {{LayerID("a"), PixelRect{-5e8, 100, 1e9, 200}}},
       QRect(2, 50, 956, 100)},
      {"wholly off the picture", {{LayerID("a"), PixelRect{4000, 3000, 100, 100}}}, std::nullopt},
      {"the selected layer not among the boxes", {{LayerID("b"), PixelRect{0, 0, 100, 100}}},
       std::nullopt},
      {"nothing selected", {{LayerID("a"), PixelRect{100, 50, 800, 450}}}, std::nullopt,
       std::nullopt},
  };
  for (const Case& each : cases) {
    stack.selection = each.selection;
    show(each.boxes, true);
    QWidget* marker = boxMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->isVisible(), each.marker.has_value()) << each.what;
    if (each.marker) {
      EXPECT_EQ(marker->geometry(), *each.marker) << each.what;
    }
    const QImage drawn = ViewTests::savedGrab(*monitor, "Layers",
                                              std::string("overlay box ") + each.what);
    EXPECT_FALSE(drawn.isNull()) << each.what;
    stack.calls.clear();
    press(*overlay, QPointF(480, 270));
    release(*overlay, QPointF(480, 270));
    // Press, drag and release arrive whether or not a box is drawn, since picking a layer is the
    // stack's business.
    EXPECT_EQ(stack.calls.size(), 3U) << each.what;
  }
  stack.selection = LayerID("a");
  show({{LayerID("a"), PixelRect{-400, -200, 800, 450}}}, true);
  const QImage partlyOff = ViewTests::savedGrab(*monitor, "Layers", "overlay box partly off");
  // The cut outline ends at x = 200, so 199 is its last column. At y = 60 the point is clear of
  // the handles on that side, which sit at y = 12.5 and 125.
  EXPECT_TRUE(near(partlyOff.pixelColor(199, 60), Theme::red())) << "the cut outline's right edge";
  // The box's true corner is at (-200, -100); its handle is held four points inside the picture,
  // at (4, 4).
  EXPECT_TRUE(near(partlyOff.pixelColor(4, 4), Theme::text())) << "the top-left handle, kept in";
}

TEST_F(PlacementOverlayCallsTest, AnOverlayOfNoSizeDrawsNothingAndStillForwardsPresses) {
  show({{LayerID("a"), PixelRect{100, 50, 800, 450}}}, true);
  // A second overlay on the same stack, with its own name so that its marker can be told from the
  // first one's. At no size there is no scale to convert boxes with, so the marker must stay
  // hidden.
  auto* empty = new QovVovividir::PlacementOverlay(*rig, QSize(0, 0), &stack, "empty", stage.get());
  empty->show();
  settle();
  QWidget* marker = empty->findChild<QWidget*>("empty.box");
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->isVisible());
  // Grabbing a widget without area gives a null picture, so this shows there was nothing to paint
  // on.
  EXPECT_TRUE(empty->grab().isNull());
  press(*empty, QPointF(0, 0));
  release(*empty, QPointF(0, 0));
  EXPECT_EQ(stack.calls, (Calls{"press 0,0 in 0x0", "drag 0,0", "release"}));
}

}  // namespace
