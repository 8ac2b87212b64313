#include "InputKit/Adapters/Graphics/Plates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InputKit/Adapters/Graphics/InterfaceFonts.h"
#include "InputKit/Adapters/Graphics/LineFitting.h"
#include "PictureProbes.h"
#include "Platform/Draw/DrawContext.h"
#include "Platform/Draw/TextLine.h"

namespace {

using InputKitTesting::boxOf;
using InputKitTesting::isCovered;
using InputKitTesting::isLetter;
using InputKitTesting::runsOfRows;
namespace Plates = InputKit::Plates;

Platform::Image::Ref band(const std::string& name, const std::string& title, double scale = 1,
                          int width = 960, int height = 160) {
  auto context = Platform::DrawContext::make(width, height);
  Plates::band(name, title, scale, *context, height);
  return *context->finishImage();
}

const std::string tooLong =
    "The Very Reverend Doctor Bartholomew Alexander Fitzwilliam-Montgomery the Third";

TEST(Plates, TimeShowsMinutesBelowAnHourAndHoursFromAnHourOn) {
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {-5, "0:00"},        {0, "0:00"},
      {59, "0:59"},        {60, "1:00"},
      {3599, "59:59"},     {3600, "1:00:00"},
      {3725, "1:02:05"},   {90'000, "25:00:00"},
      {INT64_MIN, "0:00"}, {INT64_MAX, "2562047788015215:30:07"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(Plates::time(seconds), text) << seconds;
}

TEST(Plates, TheFittingRuleShrinksInStepsOfTwoThenCutsWithAnEllipsis) {
  const auto& bold = InputKit::InterfaceFonts::bold();
  ASSERT_NE(bold, nullptr);
  const InputKit::LineFitting nameLine{64, 36, 864};
  // Names of many lengths: each comes out at the largest size of 64, 62, … 36 at which it fits,
  // or cut at 36.
  for (int words = 1; words <= 12; ++words) {
    std::string name;
    for (int word = 0; word < words; ++word) name += (word > 0 ? " " : "") + std::string("Anna");
    const auto line = nameLine.line(name, bold);
    double expected = 0;
    for (double size = 64; size >= 36; size -= 2) {
      if (Platform::TextLine({bold, 400, size}, name).width() <= 864) {
        expected = size;
        break;
      }
    }
    if (expected > 0) {
      EXPECT_EQ(line->font().size, expected) << name;
      EXPECT_EQ(line->text(), name);
    } else {
      EXPECT_EQ(line->font().size, 36) << name;
      EXPECT_TRUE(line->text().ends_with("…")) << line->text();
      EXPECT_LE(line->width(), 864);
    }
  }
}

TEST(Plates, SizesThatAreNotNumbersStillEndInALine) {
  // Sizes no scene check keeps out: the shrinking must end all the same.
  const auto& bold = InputKit::InterfaceFonts::bold();
  const double nan = std::nan("");
  const double inf = INFINITY;
  const std::vector<InputKit::LineFitting> fittings = {
      {nan, 24, 500},  {inf, 24, 500},   {-inf, 24, 500}, {0, 24, 500},
      {64, nan, 500},  {64, -inf, 50},   {64, inf, 500},  {64, 36, nan},
      {nan, nan, nan}, {1e300, 24, 500}, {64, 36, -1}};
  for (const auto& fitting : fittings) {
    const auto line = fitting.line(tooLong, bold);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(std::isfinite(line->width()));
    EXPECT_TRUE(std::isfinite(line->font().size));
  }
}

TEST(Plates, ATitleOfOnlySpacesAndTabsGivesOneCentredLineAndAnyOtherTwo) {
  for (const std::string title : {"", "   ", " \t "}) {
    const auto picture = band("Anna Berg", title);
    EXPECT_EQ(runsOfRows(*picture, isLetter).size(), 1u) << "'" << title << "'";
    // Centred in the plate, which is the whole picture here.
    EXPECT_NEAR(boxOf(*picture, isLetter).middleY(), 80, 1.5);
  }
  const auto twoLines = band("Anna Hill", "Pastor");  // no descender to join the lines
  ASSERT_EQ(runsOfRows(*twoLines, isLetter).size(), 2u);
  // The large line's baseline 72 below the plate's top (DejaVu's "l" rises 0.76 em above it),
  // the small one's 34 above its bottom.
  const auto letters = boxOf(*twoLines, isLetter);
  EXPECT_NEAR(letters.top, 72 - 0.76 * 64, 2);
  EXPECT_NEAR(letters.bottom, 160 - 34, 1);

  // The title as typed: its leading spaces move it right.
  const auto secondLineStart = [](const Platform::Image& image) {
    const auto lines = runsOfRows(image, isLetter);
    int first = image.width();
    for (int y = lines.back().first; y <= lines.back().second; ++y) {
      for (int x = 0; x < first; ++x) {
        if (isLetter(image.pixel(x, y))) first = x;
      }
    }
    return first;
  };
  EXPECT_GT(secondLineStart(*band("A", "   Pastor")), secondLineStart(*band("A", "Pastor")) + 10);
}

TEST(Plates, ThePlateIs96WiderThanAShortTextAnd960AtMost) {
  const auto& bold = InputKit::InterfaceFonts::bold();
  const auto picture = band("Anna", "", 1, 1200, 160);
  const double text = Platform::TextLine({bold, 400, 64}, "Anna").width();
  const auto plate = boxOf(*picture, isCovered);
  EXPECT_NEAR(plate.right + 1, 96 + text, 1);
  EXPECT_EQ(plate.left, 0);

  const auto wide = band(tooLong, "", 1, 1200, 160);
  EXPECT_EQ(boxOf(*wide, isCovered).right + 1, 960);
  // The cut name ends inside the 864 pixels after its start at 48.
  EXPECT_LE(boxOf(*wide, isLetter).right, 48 + 864);

  // An empty name still draws the plate, 96 wide, with its edge.
  const auto empty = band("", "", 1, 1200, 160);
  EXPECT_EQ(boxOf(*empty, isCovered).right + 1, 96);
}

TEST(Plates, AtHalfScaleTheBandIs80HighWithA5PixelStripAndCornersOf10) {
  const auto picture = band("Anna Berg", "Pastor", 0.5, 480, 200);
  // The band lies at the top of the picture.
  const auto covered = boxOf(*picture, isCovered);
  EXPECT_EQ(covered.top, 0);
  EXPECT_EQ(covered.bottom, 79);
  // The strip: the edge colour up to x 5, the plate after it.
  const auto stripColour = picture->pixel(4, 40);
  EXPECT_EQ(stripColour.alpha, 255);
  EXPECT_GT(stripColour.red, 200);
  EXPECT_LT(picture->pixel(6, 40).red, 40);
  // The rounded corner at the top right: empty in the corner, plate 10 pixels in.
  const int right = covered.right;
  EXPECT_EQ(picture->pixel(right, 0).alpha, 0);
  EXPECT_EQ(picture->pixel(right - 10, 10).alpha, 217);
  EXPECT_GT(picture->pixel(right, 10).alpha, 150);
  EXPECT_LT(picture->pixel(right - 2, 1).alpha, 100);
}

TEST(Plates, TheCountdownHeadingAndTimeShrinkNoFurtherThanTheirFloors) {
  // A plate far too narrow for either line at scale 1: both are cut short at their smallest
  // sizes, the heading at 20 and the time at 28, centred, on baselines 76 below the top and 52
  // above the bottom.
  auto context = Platform::DrawContext::make(300, 300);
  Plates::countdown("1:02:05:99:99:99", {50, 0, 200, 300}, 1, *context);
  const auto picture = *context->finishImage();
  const auto lines = runsOfRows(*picture, isLetter);
  ASSERT_EQ(lines.size(), 2u);
  // DejaVu's capitals and digits stand 0.729 em high.
  EXPECT_NEAR(lines[0].first, 76 - 0.729 * 20, 1.5);
  EXPECT_NEAR(lines[0].second, 76, 1.5);
  EXPECT_NEAR(lines[1].first, 300 - 52 - 0.729 * 28, 1.5);
  EXPECT_NEAR(lines[1].second, 300 - 52, 1.5);
  const auto letters = boxOf(*picture, isLetter);
  EXPECT_GE(letters.left, 50 + 32 - 1);
  EXPECT_LE(letters.right, 250 - 32 + 1);
  // The plate fills the rectangle and nothing else.
  const auto plate = boxOf(*picture, isCovered);
  EXPECT_EQ(plate.left, 50);
  EXPECT_EQ(plate.right, 249);
}

}  // namespace
