#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "Platform/Draw/DrawContext.h"

namespace {

using CountdownFixtures::draw;
using CountdownFixtures::looksLike;
using CountdownFixtures::Picture;
using Platform::Image;

// Every picture here is 1920 pixels wide: one pixel is one design unit.
int alphaAt(const Image& image, double x, double y) {
  return image.pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))).alpha;
}

// The alpha on a circle of radius 300 around (960, 540), at an angle in turns (0 at 3 o'clock,
// growing clockwise on the picture).
int ringAlpha(const Image& image, double turns) {
  const double angle = turns * 2 * std::numbers::pi;
  return alphaAt(image, 960 + 300 * std::cos(angle), 540 + 300 * std::sin(angle));
}

TEST(RendererShapes, RemainingRingEmptiesClockwiseFromTwelve) {
  const std::string ring =
      R"([{"kind": "ring", "x": 960, "y": 540, "r": 300, "width": 20, "remaining": true, "stroke": "#ff0000"}])";
  struct Case {
    std::int64_t remaining;  // of 600 seconds
    std::vector<double> drawn;
    std::vector<double> empty;
  };
  const std::vector<Case> cases = {
      {600, {0, 0.125, 0.25, 0.5, 0.75, 0.875}, {}},
      // Three quarters to go: from 3 o'clock clockwise round to 12.
      {450, {0.05, 0.125, 0.25, 0.5, 0.7}, {0.8, 0.875, 0.95}},
      // At the end a sliver is left at 12 o'clock.
      {0, {0.75}, {0, 0.25, 0.5, 0.7, 0.8}},
  };
  for (const Case& c : cases) {
    const auto image = draw({.layers = ring, .remaining = c.remaining});
    for (double turns : c.drawn)
      EXPECT_GT(ringAlpha(*image, turns), 200) << c.remaining << " at " << turns;
    for (double turns : c.empty)
      EXPECT_EQ(ringAlpha(*image, turns), 0) << c.remaining << " at " << turns;
  }
}

TEST(RendererShapes, RingRunsFromToInHalfTurns) {
  const auto image = draw(
      {.layers =
           R"([{"kind": "ring", "x": 960, "y": 540, "r": 300, "width": 20, "from": 0.5, "to": 1.5, "cap": "butt", "stroke": "#ffffff"}])"});
  // From 6 o'clock through 9 to 12.
  for (double turns : {0.3, 0.375, 0.5, 0.625, 0.7})
    EXPECT_GT(ringAlpha(*image, turns), 200) << turns;
  for (double turns : {0.8, 0.875, 0.0, 0.125, 0.2})
    EXPECT_EQ(ringAlpha(*image, turns), 0) << turns;

  // A dash pattern leaves gaps along the ring; a butt-capped dash of 20 in 40 covers half.
  const auto dashed = draw(
      {.layers =
           R"([{"kind": "ring", "x": 960, "y": 540, "r": 300, "width": 20, "dash": [20, 20], "cap": "butt", "stroke": "#ffffff"}])"});
  const auto full = draw(
      {.layers =
           R"([{"kind": "ring", "x": 960, "y": 540, "r": 300, "width": 20, "stroke": "#ffffff"}])"});
  const double share = static_cast<double>(CountdownFixtures::inkCount(*dashed)) /
                       static_cast<double>(CountdownFixtures::inkCount(*full));
  EXPECT_NEAR(share, 0.5, 0.05);
}

TEST(RendererShapes, RingGlowTakesTheLastColourAtOneSecond) {
  const std::string ring =
      R"([{"kind": "ring", "x": 960, "y": 540, "r": 300, "width": 20, "stroke": "#ffffff", "glow": ["#0000ff", "#ff0000"]}])";
  const auto atTwo = draw({.layers = ring, .remaining = 2});
  const auto atOne = draw({.layers = ring, .remaining = 1});
  // Just outside the stroke the shadow shows its colour.
  const Platform::Pixel two = atTwo->pixel(960 + 325, 540);
  const Platform::Pixel one = atOne->pixel(960 + 325, 540);
  EXPECT_GT(two.alpha, 20);
  EXPECT_GT(two.blue, 4 * two.red + 10);
  EXPECT_GT(one.red, 4 * one.blue + 10);
  // The ring itself is drawn over its shadow.
  EXPECT_TRUE(looksLike(atTwo->pixel(960 + 300, 540), 255, 255, 255));
  // Far from the ring the shadow has faded out.
  EXPECT_EQ(atTwo->pixel(960 + 420, 540).alpha, 0);
}

TEST(RendererShapes, GridLinesStopAtTheEnd) {
  struct Case {
    double step;
    std::vector<int> lines;
    std::vector<int> gaps;
  };
  const std::vector<Case> cases = {
      {30, {100, 130, 160, 190}, {115, 145, 200}},
      {25, {100, 125, 150, 175, 200}, {112, 137, 187}},
      {-30, {}, {100, 130, 160, 190, 200}},
  };
  for (const Case& c : cases) {
    const auto image =
        draw({.layers = R"([{"kind": "grid", "x": 100, "y": 100, "w": 100, "h": 50, "step": )" +
                        std::to_string(c.step) + R"(, "width": 2, "stroke": "#ffffff"}])"});
    for (int x : c.lines) EXPECT_EQ(alphaAt(*image, x, 115), 255) << c.step << " at " << x;
    for (int x : c.gaps) EXPECT_EQ(alphaAt(*image, x, 115), 0) << c.step << " at " << x;
  }
  // A gradient stroke draws the grid black.
  const auto black = draw(
      {.layers =
           R"([{"kind": "grid", "x": 100, "y": 100, "w": 100, "h": 50, "step": 30, "width": 2, "stroke": {"type": "linear", "from": [0, 0], "to": [1, 0], "stops": [[0, "#ffffff"]]}}])"});
  EXPECT_TRUE(looksLike(black->pixel(130, 115), 0, 0, 0));
  // Horizontal lines at 100 and 130 run across the width.
  EXPECT_EQ(alphaAt(*black, 150, 130), 255);
  EXPECT_EQ(alphaAt(*black, 150, 145), 0);
}

TEST(RendererShapes, RaysTurnAnticlockwiseFromTheRight) {
  const auto image = draw(
      {.layers =
           R"([{"kind": "rays", "x": 960, "y": 540, "count": 4, "from": 0, "step": 0.5, "spread": 0.1, "length": 300, "fill": "#ffffff"}])"});
  for (const auto& [x, y] :
       std::vector<std::pair<double, double>>{{1160, 540}, {960, 340}, {760, 540}, {960, 740}}) {
    EXPECT_EQ(alphaAt(*image, x, y), 255) << x << "," << y;
  }
  EXPECT_EQ(alphaAt(*image, 960 + 141, 540 - 141), 0);
  EXPECT_EQ(alphaAt(*image, 960 + 301, 540), 0);
  // Each ray takes a gradient of its own: a gradient across x shows at both horizontal rays.
  const auto shaded = draw(
      {.layers =
           R"([{"kind": "rays", "x": 960, "y": 540, "count": 2, "from": 0, "step": 1, "spread": 0.1, "length": 300, "fill": {"type": "linear", "from": [700, 0], "to": [1220, 0], "stops": [[0, "#ff0000"], [1, "#0000ff"]]}}])"});
  EXPECT_GT(shaded->pixel(1200, 540).blue, 200);
  EXPECT_GT(shaded->pixel(720, 540).red, 200);
  EXPECT_EQ(
      CountdownFixtures::inkCount(*draw(
          {.layers =
               R"([{"kind": "rays", "x": 960, "y": 540, "count": -3, "from": 0, "step": 1, "spread": 0.1, "length": 300, "fill": "#fff"}])"})),
      0);
}

TEST(RendererShapes, RectanglesTilesAndStars) {
  struct Case {
    const char* layer;
    std::vector<std::pair<int, int>> red;
    std::vector<std::pair<int, int>> white;
    std::vector<std::pair<int, int>> empty;
  };
  const std::vector<Case> cases = {
      {R"({"kind": "rect", "x": 100, "y": 100, "w": 200, "h": 100, "fill": "#ff0000"})",
       {{100, 100}, {299, 199}},
       {},
       {{99, 100}, {300, 150}}},
      {R"({"kind": "rect", "x": 100, "y": 100, "w": 200, "h": 100, "radius": -5, "fill": "#ff0000"})",
       {{100, 100}, {299, 199}},
       {},
       {}},
      {R"({"kind": "rect", "x": 100, "y": 100, "w": 200, "h": 100, "radius": 30, "fill": "#ff0000"})",
       {{200, 100}, {100, 150}, {120, 120}},
       {},
       {{100, 100}, {299, 199}, {104, 104}}},
      // Triangles cut into the middle of both edges, their bases just outside the tile.
      {R"({"kind": "notchedTile", "x": 100, "y": 100, "w": 200, "h": 100, "notch": 20, "fill": "#ffffff", "cutout": "#ff0000"})",
       {{99, 150}, {105, 150}, {295, 150}, {300, 150}},
       {{150, 150}, {105, 125}, {100, 100}},
       {{98, 150}}},
      // A bar across the middle and hinge tabs straddling both edges.
      {R"({"kind": "flipTile", "x": 100, "y": 100, "w": 200, "h": 100, "radius": 10, "fill": "#ffffff", "line": "#ff0000"})",
       {{200, 148}, {200, 151}, {97, 140}, {108, 160}, {303, 140}},
       {{200, 145}, {200, 154}, {150, 120}},
       {{100, 100}, {95, 150}}},
      // Four points and concave sides.
      {R"({"kind": "stars", "items": [[500, 500, 100], [800, 500]], "fill": "#ff0000"})",
       {{500, 500}, {590, 500}, {500, 410}},
       {},
       {{550, 450}, {450, 550}, {800, 500}}},
      {R"({"kind": "circles", "items": [[300, 700, 50], [500, 700, 20, 99], [700, 700]], "fill": "#ff0000"})",
       {{300, 700}, {340, 700}, {500, 700}},
       {},
       {{300, 755}, {700, 700}, {500, 722}}},
  };
  for (const Case& c : cases) {
    const auto image = draw({.layers = std::string("[") + c.layer + "]"});
    for (const auto& [x, y] : c.red)
      EXPECT_TRUE(looksLike(image->pixel(x, y), 255, 0, 0)) << c.layer << " at " << x << "," << y;
    for (const auto& [x, y] : c.white)
      EXPECT_TRUE(looksLike(image->pixel(x, y), 255, 255, 255))
          << c.layer << " at " << x << "," << y;
    for (const auto& [x, y] : c.empty)
      EXPECT_EQ(image->pixel(x, y).alpha, 0) << c.layer << " at " << x << "," << y;
  }
}

TEST(RendererShapes, OrbitsAlternateColoursAndWidenTheirSweep) {
  // Orbit 0: a circle of radius 200 from 3 o'clock sweeping a quarter turn; orbit 1: radius
  // 300 from 9 o'clock sweeping half a turn over the top. Each starts with a dot.
  const auto image = draw(
      {.layers =
           R"([{"kind": "orbits", "count": 2, "colors": ["#ff0000", "#0000ff"], "x": 960, "y": 540, "tilt": 0, "a": 200, "aStep": 100, "b": 200, "bStep": 100, "start": 0, "startStep": 3.14159265358979, "sweep": 0.5, "sweepStep": 0.5, "width": 6, "dot": 12}])"});
  EXPECT_TRUE(looksLike(image->pixel(960 + 141, 540 + 141), 255, 0, 0));
  EXPECT_TRUE(looksLike(image->pixel(960, 540 + 200), 255, 0, 0));
  EXPECT_EQ(image->pixel(960, 540 - 200).alpha, 0);
  EXPECT_TRUE(looksLike(image->pixel(960 + 210, 540), 255, 0, 0));  // the dot, wider than the line
  EXPECT_TRUE(looksLike(image->pixel(960, 540 - 300), 0, 0, 255));
  EXPECT_TRUE(looksLike(image->pixel(960 + 298, 540 - 10), 0, 0, 255));
  EXPECT_EQ(image->pixel(960, 540 + 300).alpha, 0);
  EXPECT_TRUE(looksLike(image->pixel(960 - 310, 540), 0, 0, 255));

  // Orbits of one circle: the sweep grows by a step for the second and third orbit and starts
  // over with the fourth, so the third one's reach is what the circle shows.
  const auto swept = draw(
      {.layers =
           R"([{"kind": "orbits", "count": 4, "colors": ["#ffffff"], "x": 960, "y": 540, "tilt": 0, "a": 300, "aStep": 0, "b": 300, "bStep": 0, "start": 0, "startStep": 0, "sweep": 0.5, "sweepStep": 0.5, "width": 4, "dot": 0}])"});
  // 0.5 + 0.5 * 2 = 1.5 half-turns: three quarters of the circle, from 3 o'clock to 12.
  EXPECT_GT(ringAlpha(*swept, 0.7), 100);
  EXPECT_EQ(ringAlpha(*swept, 0.85), 0);
}

TEST(RendererShapes, GradientsExtendBeyondTheirEnds) {
  const auto linear = draw(
      {.layers =
           R"([{"kind": "rect", "x": 0, "y": 0, "w": 1920, "h": 100, "fill": {"type": "linear", "from": [500, 0], "to": [1500, 0], "stops": [[0, "#ff0000"], [1, "#0000ff"]]}}])"});
  EXPECT_TRUE(looksLike(linear->pixel(100, 50), 255, 0, 0));
  EXPECT_TRUE(looksLike(linear->pixel(1800, 50), 0, 0, 255));
  EXPECT_TRUE(looksLike(linear->pixel(1000, 50), 128, 0, 128, 8));
  const auto radial = draw(
      {.layers =
           R"([{"kind": "rect", "x": 0, "y": 0, "w": 1920, "h": 1080, "fill": {"type": "radial", "at": [960, 540], "radii": [100, 300], "stops": [[0, "#ffffff"], [1, "#00ff00"]]}}])"});
  EXPECT_TRUE(looksLike(radial->pixel(960, 540), 255, 255, 255));
  EXPECT_TRUE(looksLike(radial->pixel(960 + 200, 540), 128, 255, 128, 8));
  EXPECT_TRUE(looksLike(radial->pixel(10, 10), 0, 255, 0));
  // Gradients that lack a point or stops, and fills of empty paths, draw nothing.
  for (
      const char* layer :
      {R"({"kind": "rect", "x": 0, "y": 0, "w": 100, "h": 100, "fill": {"type": "linear", "from": [0], "to": [100, 0], "stops": [[0, "#fff"]]}})",
       R"({"kind": "rect", "x": 0, "y": 0, "w": 100, "h": 100, "fill": {"type": "radial", "at": [0, 0], "radii": [0, 100], "stops": []}})",
       R"({"kind": "circles", "items": [], "fill": {"type": "radial", "at": [0, 0], "radii": [0, 100], "stops": [[0, "#fff"]]}})",
       R"({"kind": "circles", "items": [], "fill": "#fff"})",
       R"({"kind": "rect", "x": 0, "y": 0, "w": 100, "h": 100})"}) {
    EXPECT_EQ(CountdownFixtures::inkCount(*draw({.layers = std::string("[") + layer + "]"})), 0)
        << layer;
  }
}

Image::Ref quadrantPicture() {
  // 1000 x 1000: red above, blue below, a green band in rows 250 to 259.
  auto context = Platform::DrawContext::make(1000, 1000);
  const auto band = [&](Platform::Rect rect, Platform::Color color) {
    Platform::Path path;
    path.addRect(rect);
    context->fill(path, color);
  };
  band({0, 0, 1000, 500}, {1, 0, 0, 1});
  band({0, 500, 1000, 500}, {0, 0, 1, 1});
  band({0, 250, 1000, 10}, {0, 1, 0, 1});
  return *context->finishImage();
}

TEST(RendererShapes, BackdropPictureCoversTheDesignArea) {
  const std::string backdrop = R"([{"kind": "backdrop"}])";
  // Scaled by 1.92 to 1920 x 1920 units, from y = -420 to 1500: the band lands at 60 to 79.
  const auto covered =
      draw({.layers = backdrop, .transparent = false, .backdrop = quadrantPicture()});
  EXPECT_TRUE(looksLike(covered->pixel(960, 50), 255, 0, 0));
  EXPECT_TRUE(looksLike(covered->pixel(960, 70), 0, 255, 0));
  EXPECT_TRUE(looksLike(covered->pixel(960, 530), 255, 0, 0));
  EXPECT_TRUE(looksLike(covered->pixel(960, 550), 0, 0, 255));
  EXPECT_TRUE(looksLike(covered->pixel(0, 1079), 0, 0, 255));

  const auto bare = draw({.layers = backdrop, .transparent = false});
  EXPECT_TRUE(looksLike(bare->pixel(960, 540), 0x1c, 0x1c, 0x1c));
  EXPECT_EQ(bare->pixel(960, 540).alpha, 255);

  // Over other pictures the backdrop is left out, but its scrim is drawn.
  const auto over = draw(
      {.layers = R"([{"kind": "backdrop", "scrim": "#00ff0080"}])", .backdrop = quadrantPicture()});
  EXPECT_EQ(over->pixel(960, 540).alpha, 128);
  EXPECT_TRUE(looksLike(over->pixel(960, 540), 0, 255, 0));
}

}  // namespace
