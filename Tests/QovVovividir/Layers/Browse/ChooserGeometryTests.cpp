#include "QovVovividir/Layers/Browse/ChooserGeometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <random>
#include <vector>

#include "StreamBase/Crop.h"

namespace Platform {

void PrintTo(const Rect& rect, std::ostream* out) {
  *out << "(" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << ")";
}

}  // namespace Platform

namespace {

using Platform::Point;
using Platform::Rect;
using QovVovividir::CaptionPlace;
using QovVovividir::ChooserGeometry;
using QovVovividir::ChooserGrab;
using QovVovividir::ChooserHandle;
using QovVovividir::ChooserZone;
using Kind = ChooserZone::Kind;

constexpr ChooserHandle topLeft{-1, -1};
constexpr ChooserHandle top{0, -1};
constexpr ChooserHandle topRight{1, -1};
constexpr ChooserHandle right{1, 0};
constexpr ChooserHandle bottomRight{1, 1};
constexpr ChooserHandle left{-1, 0};

void expectNear(const std::optional<Rect>& got, const Rect& want) {
  ASSERT_TRUE(got.has_value());
  EXPECT_NEAR(got->x, want.x, 1e-12) << testing::PrintToString(*got);
  EXPECT_NEAR(got->y, want.y, 1e-12) << testing::PrintToString(*got);
  EXPECT_NEAR(got->width, want.width, 1e-12) << testing::PrintToString(*got);
  EXPECT_NEAR(got->height, want.height, 1e-12) << testing::PrintToString(*got);
}

ChooserZone onHandle(ChooserHandle handle) { return {Kind::handle, handle}; }

TEST(ChooserGeometry, HandlesSitOnThePartsBorderClockwise) {
  const ChooserGeometry view{1000, 500};
  const Rect part = view.rect({0.2, 0.2, 0.4, 0.4});
  EXPECT_EQ(part, (Rect{200, 100, 400, 200}));
  std::vector<Point> centres;
  for (const ChooserHandle handle : ChooserGeometry::sides)
    centres.push_back(ChooserGeometry::centre(part, handle));
  EXPECT_EQ(centres, (std::vector<Point>{{200, 100}, {400, 100}, {600, 100}, {600, 200},
                                         {600, 300}, {400, 300}, {200, 300}, {200, 200}}));
  // Corners are square, the middles long along the border; under the pointer 1.2 times larger.
  EXPECT_EQ(ChooserGeometry::handleShape(part, topLeft, false), (Rect{193, 93, 14, 14}));
  EXPECT_EQ(ChooserGeometry::handleShape(part, top, false), (Rect{389, 96, 22, 8}));
  EXPECT_EQ(ChooserGeometry::handleShape(part, right, false), (Rect{596, 189, 8, 22}));
  const Rect hovered = ChooserGeometry::handleShape(part, right, true);
  EXPECT_NEAR(hovered.width, 9.6, 1e-12);
  EXPECT_NEAR(hovered.height, 26.4, 1e-12);
  EXPECT_NEAR(hovered.x + hovered.width / 2, 600, 1e-12);
}

TEST(ChooserGeometry, ZoneIsTheNearestHandleWithinReachElseInsideOrOutside) {
  struct Case {
    Rect area;
    Point point;
    ChooserZone zone;
  };
  // On a 1024 × 512 view: a large part at (200, 100, 400, 200) and a small one at
  // (128, 128, 32, 32) whose handles overlap.
  const Rect large{200.0 / 1024, 100.0 / 512, 400.0 / 1024, 200.0 / 512};
  const Rect small{0.125, 0.25, 0.03125, 0.0625};
  const std::vector<Case> cases{
      {large, {210, 110}, onHandle(topLeft)},
      {large, {218, 118}, onHandle(topLeft)},  // the reach is inclusive
      {large, {182, 82}, onHandle(topLeft)},   // also outside the part
      {large, {219, 100}, {Kind::inside, {}}},
      {large, {400, 200}, {Kind::inside, {}}},
      {large, {599.5, 150}, {Kind::inside, {}}},
      {large, {600, 150}, {Kind::outside, {}}},  // the far edges are not the part's
      {large, {100, 100}, {Kind::outside, {}}},
      {large, {700, 400}, {Kind::outside, {}}},
      {small, {136, 128}, onHandle(topLeft)},  // as near the top middle: the first wins
      {small, {152, 136}, onHandle(top)},      // as near the top right and right middle
      {small, {153, 137}, onHandle(right)},
      {small, {144, 144}, onHandle(top)},  // the centre: four middles at 16, top first
  };
  const ChooserGeometry view{1024, 512};
  for (const Case& c : cases) {
    EXPECT_EQ(view.zone(c.area, c.point), c.zone) << c.point.x << ", " << c.point.y;
  }
}

TEST(ChooserGeometry, MovingStopsAtTheEdgesAndKeepsTheSize) {
  const ChooserGeometry view{1000, 500};
  const ChooserGrab grab{std::nullopt, {400, 200}, {0.2, 0.2, 0.4, 0.4}};
  expectNear(view.dragged(grab, {500, 250}, false), {0.3, 0.3, 0.4, 0.4});
  expectNear(view.dragged(grab, {-5000, 200}, false), {0, 0.2, 0.4, 0.4});
  expectNear(view.dragged(grab, {5000, 5000}, true), {0.6, 0.6, 0.4, 0.4});
  // Every step starts again from the press: back at the start is where it began.
  expectNear(view.dragged(grab, {400, 200}, false), grab.from);
}

TEST(ChooserGeometry, ResizingMovesOnlyTheHandlesSidesDownToTheLeastSize) {
  struct Case {
    ChooserGeometry view;
    ChooserHandle handle;
    Point pointer;
    Rect area;
  };
  const Rect from{0.2, 0.2, 0.4, 0.4};
  const std::vector<Case> cases{
      {{1000, 500}, bottomRight, {700, 350}, {0.2, 0.2, 0.5, 0.5}},
      {{1000, 500}, top, {400, -1000}, {0.2, 0, 0.4, 0.6}},  // stops at the top
      {{1000, 500}, left, {900, 0}, {0.5, 0.2, 0.1, 0.4}},  // a tenth of 1000 points
      {{1000, 500}, topLeft, {5000, 5000}, {0.5, 0.5, 0.1, 0.1}},
      // 24 points are more than a tenth of a 120 × 200 view.
      {{120, 200}, right, {-1e6, 0}, {0.2, 0.2, 0.2, 0.4}},
      {{120, 200}, topRight, {1e6, 1e6}, {0.2, 0.48, 0.8, 0.12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.view.width << " × " << c.view.height << " handle "
                                    << c.handle.x << ", " << c.handle.y);
    const Rect part = c.view.rect(from);
    const ChooserGrab grab{c.handle, ChooserGeometry::centre(part, c.handle), from};
    expectNear(c.view.dragged(grab, c.pointer, false), c.area);
  }
  // A view smaller than 24 points has no room for less than the whole picture.
  const ChooserGeometry tiny{20, 1};
  EXPECT_EQ(tiny.leastWidth(), 1);
  EXPECT_EQ(tiny.leastHeight(), 1);
  expectNear(tiny.dragged({bottomRight, {20, 1}, {0, 0, 1, 1}}, {-1e6, -1e6}, false),
             {0, 0, 1, 1});
}

TEST(ChooserGeometry, ShiftKeepsTheProportionsInsideThePicture) {
  struct Case {
    ChooserGeometry view;
    ChooserHandle handle;
    Point offset;  // from the handle's centre, in points
    Rect area;
  };
  const Rect from{0.2, 0.2, 0.4, 0.4};
  const std::vector<Case> cases{
      // A corner follows the wider of its two scales.
      {{1000, 500}, bottomRight, {100, 20}, {0.2, 0.2, 0.5, 0.5}},
      {{1000, 500}, bottomRight, {1e6, 1e6}, {0.2, 0.2, 0.8, 0.8}},
      {{1000, 500}, topLeft, {-1e6, -1e6}, {0, 0, 0.6, 0.6}},
      // Middles grow about the centre line across them.
      {{1000, 500}, top, {0, -50}, {0.15, 0.1, 0.5, 0.5}},
      {{1000, 500}, left, {-100, 0}, {0.1, 0.15, 0.5, 0.5}},
      {{1000, 500}, top, {0, -1e6}, {0.1, 0, 0.6, 0.6}},
      // Shrinking stops where either axis reaches its least: 24 of 200 points down.
      {{1000, 200}, bottomRight, {-1e6, -1e6}, {0.2, 0.2, 0.12, 0.12}},
      {{1000, 200}, right, {-1e6, 0}, {0.2, 0.34, 0.12, 0.12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.view.width << " × " << c.view.height << " handle "
                                    << c.handle.x << ", " << c.handle.y);
    const Point start = ChooserGeometry::centre(c.view.rect(from), c.handle);
    const ChooserGrab grab{c.handle, start, from};
    expectNear(c.view.dragged(grab, {start.x + c.offset.x, start.y + c.offset.y}, true), c.area);
  }
}

TEST(ChooserGeometry, AViewWithoutWidthOrHeightIgnoresDrags) {
  const ChooserGrab grab{std::nullopt, {0, 0}, {0, 0, 1, 1}};
  EXPECT_FALSE((ChooserGeometry{0, 500}.dragged(grab, {10, 10}, false)));
  EXPECT_FALSE((ChooserGeometry{500, -1}.dragged(grab, {10, 10}, false)));
}

TEST(ChooserGeometry, CaptionSitsAboveThePartOrInsideWhileItFits) {
  struct Case {
    Rect rect;
    CaptionPlace place;
  };
  // A caption of 150 × 20 points.
  const std::vector<Case> cases{
      {{100, 100, 400, 200}, {{100, 68}, true}},
      {{-50, 32, 400, 200}, {{0, 0}, true}},  // just room above; never left of the view
      {{100, 31, 400, 200}, {{108, 39}, true}},
      {{100, 0, 166, 36}, {{108, 8}, true}},
      {{100, 0, 165, 200}, {{108, 8}, false}},
      {{100, 0, 200, 35}, {{108, 8}, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooserGeometry::caption(c.rect, 150, 20), c.place)
        << testing::PrintToString(c.rect);
  }
}

// Any drags on any view from 1 × 1 to 8000 × 8000 points keep the part inside the picture and
// at least its least size, and the crop that keeps it holds the crop rule.
TEST(ChooserGeometry, RandomDragsKeepThePartInsideAndItsCropValid) {
  std::mt19937_64 random(204);
  std::uniform_real_distribution<double> bounds(1, 8000);
  std::uniform_real_distribution<double> unit(0, 1);
  std::uniform_real_distribution<double> far(-1e6, 1e6);
  std::bernoulli_distribution coin;
  std::uniform_int_distribution<std::size_t> handleIndex(0, ChooserGeometry::sides.size() - 1);
  constexpr double slack = 1e-9;
  for (int run = 0; run < 400; ++run) {
    const ChooserGeometry view{run % 10 == 0 ? 1 : bounds(random), bounds(random)};
    Rect area{0, 0, 1, 1};
    for (int step = 0; step < 40; ++step) {
      const Rect part = view.rect(area);
      const Point start =
          coin(random)
              ? ChooserGeometry::centre(part, ChooserGeometry::sides[handleIndex(random)])
              : Point{part.x + unit(random) * part.width, part.y + unit(random) * part.height};
      const ChooserZone zone = view.zone(area, start);
      if (zone.kind == Kind::outside) continue;
      std::optional<ChooserHandle> handle;
      if (zone.kind == Kind::handle) handle = zone.handle;
      const double reach = coin(random) ? 1 : view.width / 1e6;
      const Point pointer{start.x + far(random) * reach, start.y + far(random) * reach};
      const auto dragged = view.dragged({handle, start, area}, pointer, coin(random));
      ASSERT_TRUE(dragged.has_value());
      area = *dragged;
      SCOPED_TRACE(testing::Message() << view.width << " × " << view.height << " "
                                      << testing::PrintToString(area));
      ASSERT_GE(area.x, -slack);
      ASSERT_GE(area.y, -slack);
      ASSERT_LE(area.x + area.width, 1 + slack);
      ASSERT_LE(area.y + area.height, 1 + slack);
      ASSERT_GE(area.width, view.leastWidth() - slack);
      ASSERT_GE(area.height, view.leastHeight() - slack);
      const auto crop = StreamBase::Crop::keeping(area.x, area.y, area.width, area.height);
      if (crop) {
        ASSERT_TRUE(StreamBase::Crop::holds(crop->left, crop->top, crop->right, crop->bottom));
      }
    }
  }
}

}  // namespace
