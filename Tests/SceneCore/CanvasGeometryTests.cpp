/*
 * Checks the arithmetic that links a view, the canvas and boxes held as fractions of the canvas. A
 * projection takes a view size and a canvas size and yields one scale and two offsets, which then
 * convert points, rectangles and lengths. Boxes go through the canvas size alone, from pixels to
 * fractions and back, so no view takes part in their rounding. The last test covers the JSON form
 * of boxes, view points and view sizes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SceneCore/Scene/Model/Box.h"
#include "SceneCore/Scene/Model/CanvasMeasures.h"
#include "SceneCore/Scene/Model/Projection.h"
#include "Support/Decoding.h"

namespace {

using namespace SceneCore;
using StreamBase::CanvasSize;
using StreamBase::PixelRect;
using StreamBase::PixelSize;

const CanvasSize hd{1920, 1080};

TEST(Projection, FitsTheWholeCanvasCentredInTheView) {
  struct Case {
    ViewMapping view;
    double scale;
    double offsetX;
    double offsetY;
  };
  // The scale is the smaller of the two ratios, and the space left over is split evenly. For 1200
  // x 540 the ratios are 0.625 and 0.5, so the canvas becomes 960 wide and the spare 240 gives an
  // offset of 120.
  const std::vector<Case> cases{
      {{960, 540}, 0.5, 0, 0},
      {{1200, 540}, 0.5, 120, 0},
      {{960, 700}, 0.5, 0, 80},
      {{1000, 400}, 400.0 / 1080, (1000 - 400.0 / 1080 * 1920) * 0.5, 0},
  };
  for (const Case& c : cases) {
    const Projection projection(c.view, hd);
    EXPECT_DOUBLE_EQ(projection.scale(), c.scale) << c.view.width << " x " << c.view.height;
    EXPECT_DOUBLE_EQ(projection.offsetX(), c.offsetX);
    EXPECT_DOUBLE_EQ(projection.offsetY(), c.offsetY);
    EXPECT_EQ(c.view.projection(hd), projection);
  }
  EXPECT_NEAR(Projection({1000, 400}, hd).offsetX(), 144.444444, 1e-6);
}

TEST(Projection, ConvertsBetweenViewPointsAndCanvasPixels) {
  // The scale is 0.5 and the left offset 120, so view x 600 becomes (600 - 120) / 0.5 = 960.
  // Lengths take the scale without the offset: 10 points are 20 pixels.
  const Projection projection({1200, 540}, hd);
  EXPECT_EQ(projection.canvasPoint({600, 270}), (CanvasPoint{960, 540}));
  EXPECT_EQ(projection.canvasPoint({120, 0}), (CanvasPoint{0, 0}));
  EXPECT_EQ(projection.viewRect({0, 0, 1920, 1080}), (PixelRect{120, 0, 960, 540}));
  EXPECT_EQ(projection.pixels(10), 20);
  EXPECT_EQ(projection.snapThreshold(), 16);
  EXPECT_EQ(projection.smallestBox(), (PixelSize{32, 32}));
  // At scale 2 the smallest box would shrink to 8 pixels, but it stops at the canvas floor of 16.
  EXPECT_EQ(Projection({3840, 2160}, hd).smallestBox(), (PixelSize{16, 16}));
  EXPECT_FALSE(std::isfinite(Projection({0, 540}, hd).pixels(10))) << "a view with no size";
  EXPECT_EQ(canvasMargin(hd), 48);
  EXPECT_EQ(canvasFloor(hd), (PixelSize{16, 16}));
}

TEST(Box, BecomesPixelsEdgeByEdge) {
  // Edges are rounded first, then small sizes are raised to the floor: 50.5 becomes 51, and a
  // width of 0.2 becomes the floor width. A box past the right edge is pulled back, so x 1800 with
  // width 300 starts at 1620, while an overhang on the left or top stays.
  const std::vector<std::pair<PixelRect, Box>> fromPixels{
      {{96, 840, 960, 160}, {0.05, 840.0 / 1080, 0.5, 160.0 / 1080}},
      {{100.4, 50.5, 0.2, 0.2}, {100.0 / 1920, 51.0 / 1080, Box::floorWidth, Box::floorHeight}},
      {{1800, 0, 300, 100}, {1 - 300.0 / 1920, 0, 300.0 / 1920, 100.0 / 1080}},
      {{-50, 0, 100, 100}, {-50.0 / 1920, 0, 100.0 / 1920, 100.0 / 1080}},
      {{-100, -100, 2400, 100}, {1 - 2400.0 / 1920, -100.0 / 1080, 2400.0 / 1920, 100.0 / 1080}},
  };
  for (const auto& [pixels, box] : fromPixels) {
    EXPECT_EQ(Box(pixels, hd), box) << pixels.x << ", " << pixels.y;
  }
  EXPECT_EQ((Box{0.05, 0.7777777777777778, 0.5, 0.14814814814814814}.pixels(hd)),
            (PixelRect{96, 840, 960, 160}));
  // The right edge of one box and the left edge of the next fall on the same pixel.
  const Box left{0, 0, 1.0 / 3, 1};
  const Box right{1.0 / 3, 0, 1.0 / 3, 1};
  // Both edges are 333.33 before rounding. Width is the difference of the rounded edges, which
  // leaves neither a gap nor an overlap between neighbours.
  EXPECT_EQ(left.pixels({1000, 1000}).width, 333);
  EXPECT_EQ(right.pixels({1000, 1000}).x, 333);
  EXPECT_EQ((Box{0.0005, 0, 0.0005, 1}.pixels({1000, 1000})), (PixelRect{1, 0, 0, 1000}))
      << "halves away from zero";
}

TEST(Box, KnowsWhetherItIsInsideAndAboveTheFloor) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // Limits have a small tolerance for floating-point error: 5e-10 past a limit passes and 2e-9
  // does not. Values that are not finite fail.
  const std::vector<std::pair<Box, bool>> cases{
      {Box::full, true},
      {{0, 0, 1.0000000005, 1}, true},
      {{0, 0, 1.000000002, 1}, false},
      {{-0.0000000005, 0, 0.5, 0.5}, true},
      {{-0.000000002, 0, 0.5, 0.5}, false},
      {{0, 0, 1.0 / 120 - 5e-10, 0.5}, true},
      {{0, 0, 0.008, 0.5}, false},
      {{0, 0, 0.5, 1.0 / 67.5 - 5e-10}, true},
      {{0, 0, 0.5, 0.0148}, false},
      {{nan, 0, 0.5, 0.5}, false},
      {{0, 0, infinity, 0.5}, false},
      {{0, -infinity, 0.5, 0.5}, false},
  };
  for (const auto& [box, inside] : cases) {
    EXPECT_EQ(box.isInsideAndAboveTheFloor(), inside)
        << box.x << ", " << box.y << ", " << box.width << ", " << box.height;
  }
}

TEST(BoxJson, NeedsEveryMemberAndTestsNothing) {
  const Box box{0.1, 0.2, 0.3, 0.4};
  EXPECT_EQ(StreamBase::encodeJsonText(box), R"({"x":0.1,"y":0.2,"width":0.3,"height":0.4})");
  EXPECT_EQ(TestSupport::roundTripped(box), box);
  // Decoding accepts a box far outside the canvas, so callers that need a usable one have to ask
  // isInsideAndAboveTheFloor themselves.
  EXPECT_EQ(StreamBase::decodeJson<Box>(R"({"x":-1,"y":-1,"width":5,"height":5})"),
            (Box{-1, -1, 5, 5}));
  EXPECT_TRUE(TestSupport::refusesToDecode<Box>(R"({"x":0.1,"y":0.2,"width":0.3})",
                                                StreamBase::DecodingError::Kind::keyNotFound));
  EXPECT_TRUE(TestSupport::refusesToDecode<Box>(R"({"x":"0","y":0,"width":1,"height":1})",
                                                StreamBase::DecodingError::Kind::typeMismatch));
  EXPECT_EQ(TestSupport::roundTripped(ViewPoint{3.5, -2}), (ViewPoint{3.5, -2}));
  EXPECT_EQ(StreamBase::encodeJsonText(ViewMapping{800, 450}), R"({"width":800.0,"height":450.0})");
  EXPECT_EQ(TestSupport::roundTripped(ViewMapping{800, 450}), (ViewMapping{800, 450}));
}

}  // namespace
