/*
 * Draws number and text layers and checks where their ink lies. The helpers number() and text()
 * build the JSON of a single layer, draw() makes the picture, and inkBox() or samePixels() judges
 * it. Many checks compare two drawings with each other instead of with stored pictures, so they do
 * not depend on the exact shape of the letters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "Platform/Draw/TextLine.h"

namespace {

using CountdownFixtures::draw;
using CountdownFixtures::inkBox;
using CountdownFixtures::looksLike;
using Platform::Image;

// The sizes are compared first because b is then read with a's height and width. Rows are compared
// one at a time, four bytes a pixel, since a row may be longer in memory than its pixels and the
// rest must not count.
bool samePixels(const Image& a, const Image& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y) {
    if (std::memcmp(a.data() + a.bytesPerRow() * static_cast<std::size_t>(y),
                    b.data() + b.bytesPerRow() * static_cast<std::size_t>(y),
                    static_cast<std::size_t>(a.width()) * 4) != 0) {
      return false;
    }
  }
  return true;
}

// The extra keys follow a finished value, so they have to begin with a comma.
std::string number(const std::string& value, const std::string& extra = "") {
  return R"([{"kind": "number", "value": ")" + value +
         R"(", "x": 960, "y": 700, "size": 200, "font": "bebas", "color": "#ffffff")" + extra +
         "}]";
}

// The other way round from number(): the fixed part ends with a comma, so keys must not be empty
// and must not begin with one.
std::string text(const std::string& keys) {
  return R"([{"kind": "text", "x": 960, "y": 600, "size": 100, "font": "outfit", "color": "#ffffff", )" +
         keys + "}]";
}

TEST(RendererText, DigitsSitInCellsWithANarrowColon) {
  // The same font and size as in number(), so this is the width of one digit's cell in the
  // pictures below.
  const double cell =
      Platform::TextLine(CountdownFixtures::fonts().font("bebas", 400, 200), "0").width();
  ASSERT_GT(cell, 40);
  // A lone "0" is centred on x; in "1:00" the last "0" is centred in the last of 3.45 cells.
  const auto alone = inkBox(*draw({.layers = number("clock"), .remaining = 0}));
  const auto clock = inkBox(*draw({.layers = number("clock"), .remaining = 60}));
  ASSERT_FALSE(alone.empty());
  // "1:00" is three digits and a colon of 0.45 cells, 3.45 in all, centred on 960; its right end
  // is half of that further on.
  const double runEnd = 960 + 3.45 * cell / 2;
  // The last "0" has its centre half a cell before that end, and its ink reaches as far to the
  // right of it as the lone "0" does of 960.
  EXPECT_NEAR(clock.right, runEnd - cell / 2 + (alone.right - 960), 1.5);
  EXPECT_NEAR(alone.centreX(), 960, 2);
  // Only a lower bound, as the "1" need not fill its cell.
  EXPECT_GE(clock.left, 960 - 3.45 * cell / 2 - 1);
}

TEST(RendererText, NumberSizeFollowsTheLengthOfTheText) {
  const std::string layers =
      R"([{"kind": "number", "value": "clock", "x": 960, "y": 700, "size": {"short": 300, "mid": 200, "long": 100}, "font": "bebas", "color": "#ffffff"}])";
  struct Case {
    std::int64_t remaining;
    double size;
  };
  // Two characters or fewer, three or four, five and more.
  const std::vector<Case> cases = {{59, 300}, {60, 200}, {599, 200}, {600, 100}, {3600, 100}};
  // Ink height divided by the expected size is about the same for every row if the right size was
  // chosen. Drawing at 200 where 300 is expected would lower the ratio by a third, far beyond the
  // 0.03 left for differences between digits.
  std::vector<double> heightPerSize;
  for (const Case& c : cases) {
    const auto box = inkBox(*draw({.layers = layers, .remaining = c.remaining}));
    heightPerSize.push_back((box.bottom - box.top + 1) / c.size);
  }
  for (std::size_t i = 1; i < heightPerSize.size(); ++i) {
    EXPECT_NEAR(heightPerSize[i], heightPerSize[0], 0.03) << cases[i].remaining;
  }
  // The baseline moves down by size x baselineFactor.
  const auto plain = inkBox(*draw({.layers = number("sec")}));
  // The size is 200, so a factor of 0.5 lowers the baseline by 100.
  const auto lowered = inkBox(*draw({.layers = number("sec", R"(, "baselineFactor": 0.5)")}));
  EXPECT_NEAR(lowered.bottom - plain.bottom, 100, 1);
}

// The chosen character is centred like a lone one and not left in its place within "02", which is
// why the pictures can match exactly.
TEST(RendererText, IndexShowsOneCharacterOrNothing) {
  // "mm" at 125 s is "02"; "clock" at 2 s and 0 s are the lone characters "2" and "0".
  const auto second = draw({.layers = number("mm", R"(, "index": 1)"), .remaining = 125});
  EXPECT_TRUE(samePixels(*second, *draw({.layers = number("clock"), .remaining = 2})));
  const auto first = draw({.layers = number("mm", R"(, "index": 0)"), .remaining = 125});
  EXPECT_TRUE(samePixels(*first, *draw({.layers = number("clock"), .remaining = 0})));
  // One past the end, one before the start, and a number too large for 32 bits: each still decodes
  // and simply draws nothing.
  for (const char* index : {R"(, "index": 2)", R"(, "index": -1)", R"(, "index": 9000000000)"}) {
    EXPECT_EQ(CountdownFixtures::inkCount(*draw({.layers = number("mm", index), .remaining = 125})),
              0)
        << index;
  }
}

TEST(RendererText, TextIsPlacedByItsAlignment) {
  const auto left = inkBox(*draw({.layers = text(R"("literal": "Soon", "align": "left")")}));
  const auto right = inkBox(*draw({.layers = text(R"("literal": "Soon", "align": "right")")}));
  const auto centred = draw({.layers = text(R"("literal": "Soon")")});
  // The ranges around 960 leave room for the blank beside a letter and for soft edges.
  EXPECT_GE(left.left, 958);
  EXPECT_LT(left.left, 975);
  EXPECT_LE(right.right, 962);
  EXPECT_GT(right.right, 945);
  EXPECT_NEAR(inkBox(*centred).centreX(), 960, 6);
  // Any other word centres the text too.
  EXPECT_TRUE(
      samePixels(*centred, *draw({.layers = text(R"("literal": "Soon", "align": "middle")")})));
  // The baseline is at y: the letters end on it.
  EXPECT_NEAR(inkBox(*centred).bottom, 599, 1);
}

TEST(RendererText, WideTextShrinksOnceToItsLimit) {
  const std::string title = R"("literal": "A long title for the service")";
  const auto free = inkBox(*draw({.layers = text(title)}));
  const auto fitted = inkBox(*draw({.layers = text(title + R"(, "maxWidth": 600)")}));
  // The text has to be clearly wider than 600 by itself, or the limit would have nothing to do.
  EXPECT_GT(free.right - free.left, 900);
  EXPECT_LE(fitted.right - fitted.left + 1, 601);
  // The lower bound shows that the text shrank no further than needed. The 1 is added because left
  // and right are both columns with ink.
  EXPECT_GT(fitted.right - fitted.left + 1, 540);
  // A text within its limit is left as it is.
  EXPECT_TRUE(samePixels(*draw({.layers = text(R"("literal": "Soon", "maxWidth": 1900)")}),
                         *draw({.layers = text(R"("literal": "Soon")")})));
  // Letter spacing adds to every character, and shrinks with the text.
  const auto spaced = inkBox(*draw({.layers = text(R"("literal": "Soon", "spacing": 20)")}));
  const auto tight = inkBox(*draw({.layers = text(R"("literal": "Soon")")}));
  // Between the outer edges of four letters lie three gaps, 3 x 20 = 60; 55 leaves some room for
  // rounding.
  EXPECT_GT((spaced.right - spaced.left) - (tight.right - tight.left), 55);
}

TEST(RendererText, LabelsCapitalsAndFields) {
  struct Case {
    const char* layer;
    std::int64_t remaining;
    const char* sameAs;  // drawn with a minute to go
  };
  // The label switches before the capitals are made: "minutes" at 6000 becomes "Hours", then
  // "HOURS". The comparison is drawn at 60 seconds, where no label switches. Capitals can be
  // longer than the text, as "ß" becomes "SS".
  const std::vector<Case> cases = {
      {R"("literal": "minutes", "caps": true)", 6000, R"("literal": "HOURS")"},
      {R"("literal": "minutes", "caps": true)", 5999, R"("literal": "MINUTES")"},
      {R"("literal": "Seconds")", 7200, R"("literal": "Minutes")"},
      {R"("literal": "Seconds")", 5999, R"("literal": "Seconds")"},
      {R"("literal": "grüße", "caps": true)", 60, R"("literal": "GRÜSSE")"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(samePixels(*draw({.layers = text(c.layer), .remaining = c.remaining}),
                           *draw({.layers = text(c.sameAs), .remaining = 60})))
        << c.layer << " at " << c.remaining;
  }
  // A field the words do not hold, an empty literal and no text at all draw nothing.
  for (const char* layer : {R"("field": "nobody")", R"("literal": "")", R"("caps": true)"}) {
    EXPECT_EQ(CountdownFixtures::inkCount(*draw({.layers = text(layer)})), 0) << layer;
  }
}

TEST(RendererText, PaintAndGlowFollowTheLastSeconds) {
  const std::string layer =
      R"([{"kind": "text", "literal": "Soon", "x": 960, "y": 600, "size": 100, "font": "outfit", "weight": 800, "color": ["#00ff00", "#ff0000"], "glow": ["#0000ff", "#ffff00"]}])";
  const auto atTwo = draw({.layers = layer, .remaining = 2});
  const auto atOne = draw({.layers = layer, .remaining = 1});
  // Measured without the glow, because the shadow would widen the box beyond the letters.
  const auto box = inkBox(*draw({.layers = text(R"("literal": "Soon", "weight": 800)")}));
  // Somewhere inside the letters the colour is the paint's.
  int green = 0;
  int red = 0;
  // A single row through the middle of the letters is enough; pixels between them or on soft edges
  // match neither colour and are not counted.
  for (int x = box.left; x <= box.right; ++x) {
    const int y = (box.top + box.bottom) / 2;
    green += looksLike(atTwo->pixel(x, y), 0, 255, 0) ? 1 : 0;
    red += looksLike(atOne->pixel(x, y), 255, 0, 0) ? 1 : 0;
  }
  EXPECT_GT(green, 10);
  EXPECT_GT(red, 10);
  // Above the letters the shadow shows the glow's colour; without a glow nothing is there.
  const Platform::Pixel blue = atTwo->pixel(static_cast<int>(box.centreX()), box.top - 12);
  const Platform::Pixel yellow = atOne->pixel(static_cast<int>(box.centreX()), box.top - 12);
  EXPECT_GT(blue.alpha, 10);
  EXPECT_GT(blue.blue, blue.red + blue.green);
  EXPECT_GT(yellow.alpha, 10);
  // Yellow is red and green together, so their sum is weighed against blue.
  EXPECT_GT(yellow.red + yellow.green, 4 * yellow.blue + 10);
  EXPECT_EQ(draw({.layers = text(R"("literal": "Soon", "weight": 800)")})
                ->pixel(static_cast<int>(box.centreX()), box.top - 12)
                .alpha,
            0);
}

}  // namespace
