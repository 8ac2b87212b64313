/*
 * Pins down where a source lands inside a box and which crops can exist at all. The expected
 * rectangles follow one path: the crop reduces the source, the fit scales what is left, and the
 * result is centred on the box; an empty source gives no rectangle. Crop has one rule, met in
 * three ways: holds answers yes or no, decoding reports an error, and the constructor ends the
 * process. The other tests tie equality to hashing and fix the JSON text of Crop and Fit.
 */
#include "StreamBase/Placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

#include "Support/Decoding.h"

namespace StreamBase {

// Readable failures: a rectangle prints as its four numbers.
void PrintTo(const PixelRect& rect, std::ostream* out) {
  *out << "(" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << ")";
}

}  // namespace StreamBase

namespace {

using namespace StreamBase;
using Kind = DecodingError::Kind;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

TEST(Placement, DrawnRectangles) {
  const PixelRect screen{0, 0, 1920, 1080};
  const PixelRect quarter{100, 100, 960, 540};
  const PixelRect middle{480, 270, 960, 540};
  // Sides come in the order left, top, right, bottom, as shares of the source. This crop leaves
  // 960 × 1080 of 1920 × 1080, so on the screen fit stops at scale 1 and fill goes to 2, which
  // puts a height of 2160 at y = -540.
  const Crop sides(0.25, 0, 0.25, 0);
  // Equal shares keep the proportions: 1280 × 720 becomes 1024 × 576, still 16:9, so fit covers
  // the whole quarter box.
  const Crop tenthEverywhere(0.1, 0.1, 0.1, 0.1);
  struct Case {
    PixelRect box;
    PixelSize source;
    std::optional<Crop> crop;
    Fit fit;
    PixelRect drawn;
  };
  // The rectangle is not clipped to the box, so origins can be negative. At actual size, 1920 ×
  // 1080 around the quarter box's centre (580, 370) starts at (580 - 960, 370 - 540) = (-380,
  // -170).
  const std::vector<Case> cases{
      {screen, {1000, 1000}, std::nullopt, Fit::fit, {420, 0, 1080, 1080}},
      {screen, {1000, 1000}, std::nullopt, Fit::fill, {0, -420, 1920, 1920}},
      {screen, {1000, 1000}, std::nullopt, Fit::stretch, {0, 0, 1920, 1080}},
      {screen, {1000, 1000}, std::nullopt, Fit::actualSize, {460, 40, 1000, 1000}},
      {screen, {1920, 1080}, sides, Fit::fit, {480, 0, 960, 1080}},
      {screen, {1920, 1080}, sides, Fit::fill, {0, -540, 1920, 2160}},
      {screen, {1920, 1080}, sides, Fit::actualSize, {480, 0, 960, 1080}},
      {quarter, {1920, 1080}, std::nullopt, Fit::actualSize, {-380, -170, 1920, 1080}},
      {quarter, {1280, 720}, tenthEverywhere, Fit::fit, quarter},
      {middle, {640, 480}, std::nullopt, Fit::fit, {600, 270, 720, 540}},
      {middle, {640, 480}, std::nullopt, Fit::fill, {480, 180, 960, 720}},
      {middle, {640, 480}, std::nullopt, Fit::stretch, middle},
      // An empty box is not refused: the rectangle shrinks to the box's centre line.
      {{10, 20, 0, 100}, {1920, 1080}, std::nullopt, Fit::fit, {10, 70, 0, 0}},
      // An inverted box gives an inverted rectangle around its centre.
      {{0, 0, -100, 100}, {100, 100}, std::nullopt, Fit::stretch, {0, 0, -100, 100}},
  };
  for (const Case& c : cases) {
    const auto drawn = Placement::drawnRect(c.box, c.source, c.crop, c.fit);
    // Must end the test on failure, because the next check dereferences the optional.
    ASSERT_TRUE(drawn.has_value()) << rawValue(c.fit);
    EXPECT_EQ(*drawn, c.drawn) << rawValue(c.fit) << " of " << c.source.width << " × "
                               << c.source.height;
  }
}

TEST(Placement, NothingIsDrawnOfAnEmptySource) {
  const PixelRect box{0, 0, 1920, 1080};
  // The largest crop of a side keeps a tenth of the axis, so a cropped source is never empty;
  // an empty or unreadable source size is.
  const std::vector<PixelSize> empty{{0, 1080}, {1920, 0}, {-1, 1080}, {nan, 1080}, {1920, nan}};
  // Stretch belongs here too: its rectangle is just the box, yet an empty source must still give
  // nothing.
  for (Fit fit : {Fit::fit, Fit::fill, Fit::stretch, Fit::actualSize}) {
    for (const PixelSize& source : empty) {
      EXPECT_FALSE(Placement::drawnRect(box, source, std::nullopt, fit).has_value())
          << rawValue(fit) << " of " << source.width << " × " << source.height;
    }
    // A share of zero width is still zero, so a crop cannot change the answer.
    EXPECT_FALSE(Placement::drawnRect(box, {0, 1080}, Crop(0.1, 0, 0, 0), fit).has_value());
  }
  EXPECT_TRUE(Placement::drawnRect(box, {1920, 1080}, Crop(0.9, 0, 0, 0), Fit::fit).has_value());
}

TEST(Crop, TheRuleKeepsATenthOfEachAxis) {
  struct Case {
    double left, top, right, bottom;
    bool holds;
  };
  // Each side must be zero or more, and left + right and top + bottom may each reach 0.9 plus the
  // tolerance. 0.45 + 0.4500000005 is over by 5e-10 and holds; 0.45 + 0.450000002 is over by 2e-9
  // and does not. The tolerance does not extend to the sign, so -1e-300 is refused while -0.0,
  // which is not below zero, passes. Comparisons with NaN are false, so a check phrased as "refuse
  // if too large" would let it through.
  const std::vector<Case> cases{
      {0, 0, 0, 0, true},
      {0.9, 0, 0, 0, true},  // no single side is limited beyond the sums
      {0, 0, 0, 0.9, true},
      {0.45, 0.45, 0.45, 0.45, true},
      {0.45, 0, 0.4500000005, 0, true},  // within the tolerance of 1e-9
      {0, 0.45, 0, 0.4500000005, true},
      {-0.0, -0.0, -0.0, -0.0, true},
      {0.5, 0, 0.5, 0, false},
      {0.45, 0, 0.450000002, 0, false},
      {0, 0.45, 0, 0.450000002, false},
      {0, 0, 0, 0.91, false},
      {-0.01, 0, 0, 0, false},
      {0, 0, 0, -1e-300, false},
      {nan, 0, 0, 0, false},
      {0, nan, 0, 0, false},
      {0, 0, infinity, 0, false},
      {0, 0, 0, -infinity, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Crop::holds(c.left, c.top, c.right, c.bottom), c.holds)
        << c.left << ", " << c.top << ", " << c.right << ", " << c.bottom;
  }
}

// Reading accepts the keys in any order and ignores one it does not know; writing uses a fixed
// order and gives whole numbers a decimal part.
TEST(Crop, ReadsAndWritesItsFourSides) {
  EXPECT_EQ(decodeJson<Crop>(R"({"left":0,"top":0,"right":0,"bottom":0})"), Crop(0, 0, 0, 0));
  EXPECT_EQ(decodeJson<Crop>(R"({"bottom":0.1,"right":0.3,"top":0.2,"left":0.05,"x":1})"),
            Crop(0.05, 0.2, 0.3, 0.1));
  EXPECT_EQ(encodeJsonText(Crop(0.25, 0, 0.125, 0.5)),
            R"({"left":0.25,"top":0.0,"right":0.125,"bottom":0.5})");
  // A third has no short decimal form, so this fails if writing drops digits.
  const Crop odd(0.1, 1.0 / 3, 0.7, 0.2);
  EXPECT_EQ(TestSupport::roundTripped(odd), odd);
}

// The error kind tells the causes apart: numbers that break the rule are corrupted data, an absent
// side is a missing key, and a number in quotes is a type mismatch.
TEST(Crop, RefusesToReadACropThatBreaksTheRule) {
  const char* sentence = "a crop keeps a tenth of the picture or more";
  EXPECT_TRUE(TestSupport::refusesToDecode<Crop>(R"({"left":0.5,"top":0,"right":0.5,"bottom":0})",
                                                 Kind::dataCorrupted, sentence));
  EXPECT_TRUE(TestSupport::refusesToDecode<Crop>(R"({"left":0,"top":-0.1,"right":0,"bottom":0})",
                                                 Kind::dataCorrupted, sentence));
  EXPECT_TRUE(
      TestSupport::refusesToDecode<Crop>(R"({"left":0,"top":0,"right":0})", Kind::keyNotFound));
  EXPECT_TRUE(TestSupport::refusesToDecode<Crop>(R"({"left":"0","top":0,"right":0,"bottom":0})",
                                                 Kind::typeMismatch));
}

// Negative zero equals zero, so both must hash alike or unordered containers would miss equal
// keys; hashing the raw bits would break that.
TEST(Crop, ComparesItsSidesAsNumbers) {
  EXPECT_EQ(Crop(-0.0, 0, 0, 0), Crop(0, 0, 0, 0));
  EXPECT_EQ(std::hash<Crop>{}(Crop(-0.0, 0, 0, 0)), std::hash<Crop>{}(Crop(0, 0, 0, 0)));
  EXPECT_NE(Crop(0.1, 0, 0, 0), Crop(0, 0.1, 0, 0));
  EXPECT_NE(Crop(0, 0, 0.1, 0), Crop(0, 0, 0, 0.1));
  EXPECT_EQ((PixelRect{-0.0, 0, 1, 1}), (PixelRect{0, 0, 1, 1}));
  EXPECT_EQ(std::hash<PixelRect>{}({-0.0, 0, 1, 1}), std::hash<PixelRect>{}({0, 0, 1, 1}));
  // NaN differs from itself, so a rectangle holding one is not equal even to its twin.
  EXPECT_NE((PixelRect{nan, 0, 1, 1}), (PixelRect{nan, 0, 1, 1}));
  EXPECT_NE((PixelSize{1, 2}), (PixelSize{2, 1}));
}

// Building a crop from unchecked numbers ends the process, so callers ask Crop::holds first. The
// second pattern is shorter because a death test matches any part of the error output.
TEST(CropDeathTest, StopsOnACropThatBreaksTheRule) {
  EXPECT_DEATH(Crop(0.5, 0, 0.5, 0), "a crop keeps a tenth of the picture or more");
  EXPECT_DEATH(Crop(nan, 0, 0, 0), "a crop keeps a tenth");
}

TEST(Fit, IsWrittenAsItsCaseName) {
  for (Fit fit : {Fit::fit, Fit::fill, Fit::stretch, Fit::actualSize}) {
    EXPECT_EQ(TestSupport::roundTripped(fit), fit);
    EXPECT_EQ(fitFromRawValue(rawValue(fit)), fit);
  }
  EXPECT_EQ(encodeJsonText(Fit::actualSize), R"("actualSize")");
  EXPECT_EQ(decodeJson<Fit>(R"("actualSize")"), Fit::actualSize);
  // The inner quotes are part of the JSON, so these are well-formed strings that fail only as
  // names: case and spaces count.
  for (const char* other : {R"("ActualSize")", R"("actualsize")", R"("actual Size")", R"(" fit")",
                            R"("")", R"("center")"}) {
    EXPECT_TRUE(TestSupport::refusesToDecode<Fit>(other, Kind::dataCorrupted)) << other;
  }
  EXPECT_TRUE(TestSupport::refusesToDecode<Fit>(
      R"("Fill")", Kind::dataCorrupted, "Cannot initialize Fit from invalid String value Fill"));
  EXPECT_TRUE(TestSupport::refusesToDecode<Fit>("0", Kind::typeMismatch));
}

}  // namespace
