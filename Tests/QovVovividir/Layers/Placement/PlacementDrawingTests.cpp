// The placement overlay's drawing geometry: the scale, the cut outline, the handles kept on the
// picture, the distance labels and the guides' lines, in points, from boxes in canvas pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "QovVovividir/Layers/Placement/PlacementDrawing.h"
#include "QovVovividir/Layers/Placement/PointerModifiers.h"

namespace {

namespace Drawing = QovVovividir::PlacementDrawing;
using SceneCore::Guide;
using SceneCore::Modifiers;
using StreamBase::CanvasSize;
using StreamBase::PixelRect;

// The canvas is shown at half size in these tests: two canvas pixels make one point.
const CanvasSize hd(1920, 1080);
const QSizeF half(960, 540);

// Keeps the order of the labels, left, right, top, bottom, and drops their positions.
std::vector<std::string> texts(const std::array<Drawing::Label, 4>& labels) {
  std::vector<std::string> found;
  for (const Drawing::Label& label : labels) found.push_back(label.text.toStdString());
  return found;
}

// The right gap is 1920 - 100 - 800 = 1020 px and the bottom one 1080 - 50 - 450 = 580 px. In
// points the box ends at x = 450, so the right label sits at (450 + 960) / 2 = 705, level with the
// box's middle at y = 137.5. The bottom label is at (250 + 540) / 2 = 395, under the middle at x =
// 250.
TEST(PlacementOverlayDrawing, TheWorkedExampleGivesEachDistanceHalfwayAcrossItsGap) {
  const std::array<Drawing::Label, 4> labels = Drawing::labels(PixelRect{100, 50, 800, 450}, hd, half);
  EXPECT_EQ(labels[0], (Drawing::Label{QStringLiteral("100 px"), QPointF(25, 137.5)})) << "left";
  EXPECT_EQ(labels[1], (Drawing::Label{QStringLiteral("1020 px"), QPointF(705, 137.5)}))
      << "right";
  EXPECT_EQ(labels[2], (Drawing::Label{QStringLiteral("50 px"), QPointF(250, 12.5)})) << "top";
  EXPECT_EQ(labels[3], (Drawing::Label{QStringLiteral("580 px"), QPointF(250, 395)})) << "bottom";
}

TEST(PlacementOverlayDrawing, DistancesDropTheirFractionTowardZeroAndGoNegativePastAnEdge) {
  struct Case {
    const char* what;
    PixelRect box;
    std::vector<std::string> texts;
  };
  // Truncation differs from rounding down on the negative side: -300.7 gives -300, not -301, and
  // -0.5 gives a plain "0 px" without a sign. In the first row the right gap is 1920 - 10.9 -
  // 100.2 = 1808.9, shown as 1808. The last row shows that large distances are written out in
  // full, without an exponent.
  const std::vector<Case> cases{
      {"fractions", {10.9, 20.5, 100.2, 50.7}, {"10 px", "1808 px", "20 px", "1008 px"}},
      {"just past the left edge", {-0.5, 0, 1920, 1080}, {"0 px", "0 px", "0 px", "0 px"}},
      {"partly off the top left", {-300.7, -120, 800, 450}, {"-300 px", "1420 px", "-120 px", "750 px"}},
      {"past the right and bottom", {1500, 900, 800, 450}, {"1500 px", "-380 px", "900 px", "-270 px"}},
      {"a billion pixels wide", {-5e8, 0, 1e9, 1080}, {"-500000000 px", "-499998080 px", "0 px", "0 px"}},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(texts(Drawing::labels(each.box, hd, half)), each.texts) << each.what;
  }
}

// A missing scale is an empty optional rather than zero, so callers have to handle it before they
// convert any pixels. One side without length is enough to lose the scale, and so is a width that
// is not a number.
TEST(PlacementOverlayDrawing, NothingIsScaledWhileTheOverlayHasNoArea) {
  EXPECT_EQ(Drawing::scale(half, hd), 0.5);
  EXPECT_EQ(Drawing::scale(QSizeF(0, 0), hd), std::nullopt);
  EXPECT_EQ(Drawing::scale(QSizeF(960, 0), hd), std::nullopt);
  EXPECT_EQ(Drawing::scale(QSizeF(std::nan(""), 540), hd), std::nullopt);
  // Labels on an unscaled overlay are still numbers, drawn nowhere.
  EXPECT_EQ(texts(Drawing::labels(PixelRect{1, 2, 3, 4}, hd, QSizeF())),
            (std::vector<std::string>{"1 px", "1916 px", "2 px", "1074 px"}));
}

TEST(PlacementOverlayDrawing, TheOutlineIsCutTwoPointsInsideThePicture) {
  struct Case {
    const char* what;
    QRectF box;
    std::optional<QRectF> outline;
  };
  // The outline is the box's overlap with the picture less two points on each side, here x from 2
  // to 958 and y from 2 to 538. The box partly off the top left reaches x = 300 and y = 175, which
  // leaves 298 by 173. An overlap without area gives no outline: the box from x = 0 to 2 merely
  // touches the margin.
  const std::vector<Case> cases{
      {"inside", QRectF(50, 25, 400, 225), QRectF(50, 25, 400, 225)},
      {"the whole picture", QRectF(0, 0, 960, 540), QRectF(2, 2, 956, 536)},
      {"partly off the left and top", QRectF(-100, -50, 400, 225), QRectF(2, 2, 298, 173)},
      {"a billion points wide", QRectF(-5e8, 100, 1e9, 100), QRectF(2, 100, 956, 100)},
      {"wholly off to the right", QRectF(1000, 100, 200, 100), std::nullopt},
      {"in the cut margin only", QRectF(0, 0, 2, 540), std::nullopt},
      {"of no size", QRectF(100, 100, 0, 0), std::nullopt},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(Drawing::outline(each.box, half), each.outline) << each.what;
  }
}

TEST(PlacementOverlayDrawing, HandlesGoClockwiseFromTopLeftAndStayWhollyOnThePicture) {
  // Corners and side middles alternate, so even indexes are corners and odd ones are middles: 0 is
  // the top left, 4 the bottom right and 7 the left middle.
  const std::array<QPointF, 8> inside = Drawing::handles(QRectF(100, 50, 400, 200), half);
  EXPECT_EQ(inside, (std::array<QPointF, 8>{QPointF(100, 50), QPointF(300, 50), QPointF(500, 50),
                                            QPointF(500, 150), QPointF(500, 250),
                                            QPointF(300, 250), QPointF(100, 250),
                                            QPointF(100, 150)}));

  // Each centre is held at least 4 points from the picture's sides, on each axis by itself: x
  // stays within 4 to 956 and y within 4 to 536. This box spans x from -200 to 1200 and y from 400
  // to 800, so its left middle at (-200, 600) lands on (4, 536), the same height as the bottom
  // corners.
  const std::array<QPointF, 8> off = Drawing::handles(QRectF(-200, 400, 1400, 400), half);
  EXPECT_EQ(off[0], QPointF(4, 400)) << "top-left, pulled in from the left";
  EXPECT_EQ(off[1], QPointF(500, 400)) << "the top middle stays where it is";
  EXPECT_EQ(off[4], QPointF(956, 536)) << "bottom-right, pulled into the corner";
  EXPECT_EQ(off[7], QPointF(4, 536)) << "the left middle, below the picture";

  // An overlay narrower than a handle keeps them at the margin, never past its far side.
  for (const QPointF& centre : Drawing::handles(QRectF(0, 0, 6, 6), QSizeF(6, 6))) {
    // On 6 points the far limit, 6 - 4 = 2, falls below the near limit of 4, and the near one
    // wins.
    EXPECT_EQ(centre, QPointF(4, 4));
  }
}

TEST(PlacementOverlayDrawing, GuidesAreOnePointLinesAcrossTheWholeOverlay) {
  // The line is centred on the guide: 960 px is 480 points, so it covers 479.5 to 480.5. At the
  // canvas edge it is not moved inward, and half of it lies beyond the overlay's 540 points.
  EXPECT_EQ(Drawing::guideLine(Guide{Guide::Axis::x, 960, Guide::Kind::centre}, 0.5, half),
            QRectF(479.5, 0, 1, 540));
  EXPECT_EQ(Drawing::guideLine(Guide{Guide::Axis::y, 1080, Guide::Kind::canvasEdge}, 0.5, half),
            QRectF(0, 539.5, 960, 1));
}

TEST(PlacementOverlayModifiers, ShiftAltAndControlGiveShiftOptionAndCommand) {
  struct Case {
    Qt::KeyboardModifiers held;
    Modifiers passed;
  };
  // Meta and the keypad flag give nothing, alone or along with the others. On macOS Qt reports the
  // Command key as ControlModifier, which is why Control maps to command.
  const std::vector<Case> cases{
      {Qt::NoModifier, Modifiers{}},
      {Qt::ShiftModifier, Modifiers::shift},
      {Qt::AltModifier, Modifiers::option},
      {Qt::ControlModifier, Modifiers::command},
      {Qt::MetaModifier | Qt::KeypadModifier, Modifiers{}},
      {Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier,
       Modifiers{Modifiers::shift, Modifiers::option, Modifiers::command}},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(QovVovividir::pointerModifiers(each.held), each.passed) << each.held.toInt();
  }
}

}  // namespace
