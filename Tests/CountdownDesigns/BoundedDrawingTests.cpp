/*
 * Feeds the countdown renderer shapes with extreme or degenerate numbers and counts the ink in the
 * pictures that come out. The first test goes through the JSON reader, where a design is either
 * refused with a DecodingError or drawn. The second builds Layer values in code and puts them into
 * a design already read, so only the renderer's own limits stand between them and Cairo. Both draw
 * through picture() at two widths, and an image has to come back even when nothing is drawn on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CountdownDesigns/DesignCountdown.h"
#include "Fixtures.h"
#include "StreamBase/Coding/Codec.h"

namespace {

using CountdownDesigns::CountdownDesign;
using CountdownDesigns::DesignCountdown;
using CountdownDesigns::Fill;
using CountdownDesigns::Layer;
using CountdownDesigns::NumberSize;
using CountdownDesigns::Paint;

// A design of the content library is outside data: whatever numbers it holds, it is refused on
// reading or it draws, quickly, and the program goes on.
enum class Outcome { refused, drawsNothing, draws };

// One layer as JSON, without the array brackets around it, and what should become of it.
struct Case {
  std::string layer;
  Outcome outcome;
};

// All arguments but the design are fixed, so any difference in ink comes from the layer under
// test.
Platform::Image::Ref picture(const CountdownDesign& design, int width) {
  const DesignCountdown countdown(design, 1000, 600, CountdownFixtures::fonts(), {}, "Welcome",
                                  true, nullptr);
  return countdown.frame(700).image(width);
}

TEST(BoundedDrawing, OutsizedShapesAreRefusedAndDegenerateOnesDrawNothing) {
  // A half-axis of 0 spoils only its own orbit. With a at 200, aStep at -100 and a count of 3, the
  // half-axes are 200, 100 and 0: two orbits draw and the third is left out, so that case expects
  // ink where the two before it expect none.
  const std::vector<Case> cases = {
      // Half-axes of 0: missing, given as 0, or reached by the step.
      {R"({"kind": "orbits", "count": 3, "colors": ["#fff"], "x": 960, "y": 540, "a": 300,
           "width": 4, "dot": 10})",
       Outcome::drawsNothing},
      {R"({"kind": "orbits", "count": 2, "colors": ["#fff"], "x": 960, "y": 540, "a": 0,
           "b": 100, "width": 4, "dot": 10})",
       Outcome::drawsNothing},
      {R"({"kind": "orbits", "count": 3, "colors": ["#fff"], "x": 960, "y": 540, "a": 200,
           "aStep": -100, "b": 100, "width": 4, "dot": 10})",
       Outcome::draws},
      // Sizes and radii Cairo cannot take, or takes for seconds.
      {R"({"kind": "rect", "x": 0, "y": 0, "w": 1e300, "h": 100, "radius": 10, "fill": "#fff"})",
       Outcome::refused},
      {R"({"kind": "rect", "x": 0, "y": 0, "w": 100, "h": 100, "radius": 1e300, "fill": "#fff"})",
       Outcome::refused},
      {R"({"kind": "notchedTile", "x": 0, "y": 0, "w": 100, "h": 1e300, "radius": 18,
           "notch": 14, "fill": "#fff", "cutout": "#000"})",
       Outcome::refused},
      {R"({"kind": "flipTile", "x": 0, "y": 0, "w": 1e300, "h": 100, "radius": 18,
           "fill": "#fff", "line": "#000"})",
       Outcome::refused},
      {R"({"kind": "circles", "items": [[960, 540, 1e300]], "fill": "#fff"})", Outcome::refused},
      {R"({"kind": "ring", "x": 960, "y": 540, "r": 1e300, "width": 4, "stroke": "#fff"})",
       Outcome::refused},
      {R"({"kind": "ring", "x": 960, "y": 540, "r": 1e8, "width": 26, "stroke": "#fff",
           "dash": [6, 10], "cap": "butt"})",
       Outcome::refused},
      {R"({"kind": "orbits", "count": 1, "colors": ["#fff"], "x": 960, "y": 540, "a": 300,
           "b": 100, "width": 4, "dot": 1e300})",
       Outcome::refused},
      {R"({"kind": "orbits", "count": 1, "colors": ["#fff"], "a": 1e300, "b": 100})",
       Outcome::refused},
      {R"({"kind": "orbits", "count": 2, "colors": ["#fff"], "a": 10, "aStep": 1e300, "b": 10})",
       Outcome::refused},
      {R"({"kind": "rect", "x": 0, "y": 0, "w": 100, "h": 100,
           "fill": {"type": "radial", "at": [50, 50], "radii": [0, 1e300],
                    "stops": [[0, "#fff"], [1, "#000"]]}})",
       Outcome::refused},
      {R"({"kind": "text", "literal": "Welcome", "x": 960, "y": 540, "size": 1e300,
           "font": "outfit", "color": "#fff"})",
       Outcome::refused},
      {R"({"kind": "number", "value": "ss", "x": 960, "y": 540,
           "size": {"short": 1e300, "mid": 100, "long": 100}, "font": "anton", "color": "#fff"})",
       Outcome::refused},
  };
  for (const Case& item : cases) {
    CountdownDesign design;
    try {
      design = CountdownFixtures::design("[" + item.layer + "]");
    } catch (const StreamBase::DecodingError& error) {
      // Only a DecodingError counts as a refusal; any other exception would end the test as a
      // failure. A refused design leaves nothing to draw, so the loop moves on.
      EXPECT_EQ(item.outcome, Outcome::refused) << item.layer << ": " << error.what();
      continue;
    }
    // Getting here means the reader accepted the layer, which is wrong for a case marked refused.
    EXPECT_NE(item.outcome, Outcome::refused) << item.layer;
    // The second width is a quarter of the first, so the outcome has to hold when the picture is
    // scaled down too.
    for (const int width : {1920, 480}) {
      const auto image = picture(design, width);
      // Asserted, not just expected, because the image is read through on the next line.
      ASSERT_TRUE(image) << item.layer;
      const long ink = CountdownFixtures::inkCount(*image);
      if (item.outcome == Outcome::drawsNothing) {
        EXPECT_EQ(ink, 0) << item.layer;
      } else {
        EXPECT_GT(ink, 0) << item.layer;
      }
    }
  }
}

// Layers made in code reach the renderer without the reader's limits: it keeps them itself.
TEST(BoundedDrawing, TheRendererDrawsNothingForShapesBeyondTheLimits) {
  // Each layer gets a place in the middle and white fill, stroke and color, so that no ink means
  // the shape was held back and not that it lacked paint. The case's own settings run last and can
  // override these, as the text with y at 1e300 does.
  const auto make = [](Layer::Kind kind, auto&& set) {
    Layer layer;
    layer.kind = kind;
    layer.x = 960;
    layer.y = 540;
    layer.fill = layer.stroke = Fill::color("#fff");
    layer.color = Paint{"#fff", "#fff"};
    set(layer);
    return layer;
  };
  using Kind = Layer::Kind;
  const std::vector<Layer> layers = {
      make(Kind::rect, [](Layer& l) { l.w = 1e300, l.h = 100, l.radius = 10; }),
      make(Kind::rect, [](Layer& l) { l.w = 100, l.h = 100, l.radius = 1e300; }),
      make(Kind::notchedTile, [](Layer& l) { l.w = 100, l.h = 1e300, l.radius = 18; }),
      make(Kind::flipTile, [](Layer& l) { l.w = 1e300, l.h = 100, l.line = "#fff"; }),
      make(Kind::circles,
           [](Layer& l) {
             // The third number of an item is its size, the outsized one here.
             l.items = {{960, 540, 1e300}};
           }),
      make(Kind::stars,
           [](Layer& l) {
             // A negative size of the same magnitude is beyond the limits as well; a check against
             // an upper bound alone would let it through.
             l.items = {{960, 540, -1e300}};
           }),
      make(Kind::ring, [](Layer& l) { l.r = 1e300, l.width = 4; }),
      make(Kind::ring,
           [](Layer& l) {
             // The radius is finite but the dashes are too many: a circumference of about 628
             // million over a dash and gap of 16 makes some 39 million of them.
             l.r = 1e8, l.width = 26, l.dash = {6, 10};
           }),
      make(Kind::ring,
           [](Layer& l) {
             // An ordinary ring whose gap alone is outsized, so the dash lengths need a check
             // apart from the radius.
             l.r = 300, l.width = 26, l.dash = {6, 1e300};
           }),
      make(Kind::grid, [](Layer& l) { l.w = 1e300, l.h = 100, l.step = 1e299, l.width = 1; }),
      make(Kind::rays, [](Layer& l) { l.count = 3, l.spread = 0.1, l.length = 1e300; }),
      make(Kind::orbits,
           [](Layer& l) { l.count = 4, l.colors = {"#fff"}, l.a = 300, l.dot = 10, l.width = 4; }),
      make(Kind::orbits, [](Layer& l) { l.count = 2, l.colors = {"#fff"}, l.a = 1e300, l.b = 1; }),
      make(Kind::orbits,
           [](Layer& l) { l.count = 1, l.colors = {"#fff"}, l.a = 300, l.b = 100, l.dot = 1e300; }),
      make(Kind::text, [](Layer& l) { l.literal = "Welcome", l.size = 1e300; }),
      make(Kind::text, [](Layer& l) { l.literal = "Welcome", l.size = 80, l.y = 1e300; }),
      make(Kind::number, [](Layer& l) { l.value = "ss", l.numberSize = NumberSize::fixed(1e300); }),
      make(Kind::number,
           [](Layer& l) {
             // The size of 100 is ordinary; the outsized number is the factor that places the
             // baseline.
             l.value = "ss", l.numberSize = NumberSize::fixed(100), l.baselineFactor = 1e300;
           }),
  };
  for (const Layer& layer : layers) {
    CountdownDesign design = CountdownFixtures::design("[]");
    // The layer is put in after the reader has run on an empty list, so the reader's checks never
    // see it.
    design.layers = {layer};
    for (const int width : {1920, 480}) {
      const auto image = picture(design, width);
      ASSERT_TRUE(image) << static_cast<int>(layer.kind);
      EXPECT_EQ(CountdownFixtures::inkCount(*image), 0) << static_cast<int>(layer.kind);
    }
  }
  // A gradient reaching beyond the limits draws nothing either, background included.
  CountdownDesign design = CountdownFixtures::design("[]");
  // Both stops are white, so the gradient would show if it were painted at all.
  design.background = {Fill::Radial{{960, 540}, {0, 1e300}, {{0, "#fff"}, {1, "#fff"}}}};
  // Built here and not by picture(), which passes true where this passes false.
  const DesignCountdown countdown(design, 1000, 600, CountdownFixtures::fonts(), {}, "Welcome",
                                  false, nullptr);
  EXPECT_EQ(CountdownFixtures::inkCount(*countdown.frame(700).image(480)), 0);
}

}  // namespace
