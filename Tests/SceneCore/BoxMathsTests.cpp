/*
 * Checks how boxes snap, move and resize on a canvas, using tables of worked cases. The SnapLine
 * tests settle the groundwork: which lines exist, which one wins, and which guides are shown. The
 * BoxMaths tests then run whole moves and resizes whose expected numbers rest on those rules
 * together with the canvas limits and the smallest size. Boxes and guides are compared exactly,
 * and the text of a case is printed when it fails.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SceneCore/GeometryPrinting.h"
#include "SceneCore/Scene/Editing/BoxMaths.h"

namespace {

using namespace SceneCore;
using StreamBase::PixelRect;
using Axis = Guide::Axis;
using Kind = Guide::Kind;

const StreamBase::CanvasSize hd(1920, 1080);

// 1920 x 1080 shown at scale 1: snapping within 8 pixels, boxes at least 16 by 16.
BoxMaths atScaleOne() { return BoxMaths(hd, Projection(ViewMapping{1920, 1080}, hd)); }

TEST(SnapLine, GivesTheSevenLinesOfAnAxisInOrder) {
  // Each entry holds position, kind and priority, where a lower priority number wins. The order
  // matters too, because it decides ties between equal priorities. The far margin is 1080 - 48 =
  // 1032.
  const std::vector<SnapLine> expected{
      {0, Kind::canvasEdge, 1}, {1080, Kind::canvasEdge, 1}, {540, Kind::centre, 2},
      {48, Kind::margin, 3},    {1032, Kind::margin, 3},     {360, Kind::third, 4},
      {720, Kind::third, 4},
  };
  EXPECT_EQ(SnapLine::lines(1080, 48), expected);
}

TEST(SnapLine, ShiftsToTheNearestLineAndBreaksTiesByPriorityThenOrder) {
  const auto lines = SnapLine::lines(1920, 48);
  struct Case {
    std::string what;
    std::vector<double> positions;
    std::vector<SnapLine> lines;
    std::optional<double> shift;
  };
  // Distance is compared first, then priority, then order. With 637 and 1865 the third at 640 is 3
  // away and the margin at 1872 is 7 away, so the shift is 3. With 44 and 1876 both margins are 4
  // away, and the earlier position gives +4. No line in reach gives nullopt, which is not the same
  // as a shift of 0.
  const std::vector<Case> cases{
      {"nothing to move", {}, lines, std::nullopt},
      {"nothing to snap to", {10}, {}, std::nullopt},
      {"exactly the tolerance away counts", {8}, lines, -8},
      {"just beyond the tolerance", {8.01}, lines, std::nullopt},
      {"the nearer line wins whatever its kind", {637, 1865}, lines, 3},
      {"a canvas edge beats a margin at the same distance", {4, 936, 1868}, lines, -4},
      {"equal priority keeps the earlier position", {44, 1876}, lines, 4},
      {"equal priority keeps the earlier line of one position",
       {10},
       {{14, Kind::third, 4}, {6, Kind::third, 4}},
       4},
  };
  for (const auto& [what, positions, candidates, shift] : cases) {
    EXPECT_EQ(SnapLine::shift(positions, candidates, 8), shift) << what;
  }
}

TEST(SnapLine, GivesOneGuidePerLineAPositionLiesOn) {
  const auto lines = SnapLine::lines(1920, 48);
  const std::vector<Guide> guides = SnapLine::guides({0.5, 960, 959.6, 1919}, lines, Axis::x);
  const std::vector<Guide> expected{{Axis::x, 0, Kind::canvasEdge}, {Axis::x, 960, Kind::centre}};
  EXPECT_EQ(guides, expected);
}

// Move and Resize below derive from this, so in their tables the inner braces fill these fields
// and the values after them fill the added ones.
struct Example {
  std::string what;
  PixelRect box;
  Delta delta;
  PixelRect result;
  std::vector<Guide> guides;
};

TEST(BoxMaths, MovesSnapsAndKeepsTheBoxOnTheCanvas) {
  struct Move : Example {
    bool snapping;
  };
  // A guide belongs to a snap, not to a clamp: moving 100 by 2000 is far beyond any line, so the
  // box is held at 1920 - 400 = 1520 and shows no guide although it touches the edge. A box
  // already on a line does show one, as the top at 0 does in "a shift of nothing still snaps".
  // Rounding applies to the position only; the size passes through unchanged.
  const std::vector<Move> moves{
      {{"snaps the left edge to the canvas edge",
        {100, 100, 400, 300},
        {-95, 0},
        {0, 100, 400, 300},
        {{Axis::x, 0, Kind::canvasEdge}}},
       true},
      {{"moves freely without snapping", {100, 100, 400, 300}, {-95, 0}, {5, 100, 400, 300}, {}},
       false},
      {{"the canvas edge wins a tie with the margin",
        {10, 500, 1864, 100},
        {-6, 0},
        {0, 500, 1864, 100},
        {{Axis::x, 0, Kind::canvasEdge}}},
       true},
      {{"snaps to a third",
        {0, 200, 100, 100},
        {637, 0},
        {640, 200, 100, 100},
        {{Axis::x, 640, Kind::third}}},
       true},
      {{"a shift of nothing still snaps",
        {0, 0, 100, 100},
        {637, 0},
        {640, 0, 100, 100},
        {{Axis::x, 640, Kind::third}, {Axis::y, 0, Kind::canvasEdge}}},
       true},
      {{"stops at the right edge", {100, 100, 400, 300}, {2000, 0}, {1520, 100, 400, 300}, {}},
       true},
      {{"half a pixel rounds away from zero", {10, 10, 50, 50}, {0.5, 0}, {11, 10, 50, 50}, {}},
       false},
      {{"less than half a pixel rounds down", {10, 10, 50, 50}, {0.4, 0}, {10, 10, 50, 50}, {}},
       false},
      {{"a fractional size is kept as it is",
        {10, 10, 50.25, 50.75},
        {3, 4},
        {13, 14, 50.25, 50.75},
        {}},
       false},
  };
  const BoxMaths maths = atScaleOne();
  for (const Move& move : moves) {
    const auto result = maths.moved(move.box, move.delta, move.snapping);
    EXPECT_EQ(result.box, move.result) << move.what;
    EXPECT_EQ(result.guides, move.guides) << move.what;
  }
}

TEST(BoxMaths, ResizesFreelyWithSnappingOfTheMovedEdge) {
  // Only the edges that the handle moves may snap, and the opposite edge stays put. The right edge
  // at 500 + 1365 = 1865 snaps to 1872, a width of 1772. A left edge at 495 would leave 5 pixels,
  // so it goes back to 500 - 16 = 484. A left edge at 42 could reach the margin at 48, but the
  // width would then be 12, under the smallest 16, so it stays at 42 without a guide.
  const std::vector<std::pair<Example, Handle>> resizes{
      {{"grows to the right", {100, 100, 400, 300}, {1000, 0}, {100, 100, 1400, 300}, {}},
       Handle::right},
      {{"the right edge snaps to the margin",
        {100, 100, 400, 300},
        {1365, 0},
        {100, 100, 1772, 300},
        {{Axis::x, 1872, Kind::margin}}},
       Handle::right},
      {{"the width stops at the canvas edge",
        {100, 100, 400, 300},
        {1785, 0},
        {100, 100, 1820, 300},
        {}},
       Handle::right},
      {{"the smallest width keeps the right edge",
        {100, 100, 400, 300},
        {395, 0},
        {484, 100, 16, 300},
        {}},
       Handle::left},
      {{"a snap that leaves the box too narrow is dropped",
        {40, 100, 20, 300},
        {2, 0},
        {42, 100, 18, 300},
        {}},
       Handle::left},
      {{"a top handle never changes the width",
        {100, 100, 400, 300},
        {300, -30},
        {100, 70, 400, 330},
        {}},
       Handle::top},
      {{"a left handle never changes the height",
        {100, 100, 400, 300},
        {-30, 300},
        {70, 100, 430, 300},
        {}},
       Handle::left},
      {{"a corner snaps both axes",
        {100, 100, 400, 300},
        {1366, 627},
        {100, 100, 1772, 932},
        {{Axis::x, 1872, Kind::margin}, {Axis::y, 1032, Kind::margin}}},
       Handle::bottomRight},
      {{"the top stops at the canvas edge",
        {100, 100, 400, 300},
        {0, -500},
        {100, 0, 400, 400},
        {}},
       Handle::topLeft},
  };
  const BoxMaths maths = atScaleOne();
  for (const auto& [example, handle] : resizes) {
    const auto result = maths.resized(example.box, handle, example.delta, {});
    EXPECT_EQ(result.box, example.result) << example.what;
    EXPECT_EQ(result.guides, example.guides) << example.what;
  }
}

TEST(BoxMaths, ResizesWithAspectOrAboutTheCentreWithoutSnapping) {
  struct Resize : Example {
    Handle handle;
    Modifiers modifiers;
  };
  // With shift one factor drives both sides: 40 on 400 is a tenth and 100 on 200 is a half, so the
  // box grows by 1.5 to 600 by 300. At the canvas edge the factor is cut instead of one side: 920
  // / 400 = 2.3 makes the height 460. With option the centre stays fixed and both sides move, so a
  // centre at 300 allows a width of at most 600. The expected guides are empty in every row, even
  // where an edge ends 3 pixels from the third at 1280.
  const std::vector<Resize> resizes{
      {{"a corner keeps the aspect", {0, 0, 960, 540}, {96, 0}, {0, 0, 1056, 594}, {}},
       Handle::bottomRight,
       Modifiers::shift},
      {{"the top handle keeps the aspect about the middle",
        {800, 400, 200, 100},
        {0, -50},
        {750, 350, 300, 150},
        {}},
       Handle::top,
       Modifiers::shift},
      {{"the corner follows the axis that moved more",
        {100, 100, 400, 200},
        {40, 100},
        {100, 100, 600, 300},
        {}},
       Handle::bottomRight,
       Modifiers::shift},
      {{"the aspect stops at the nearer canvas edge",
        {1000, 100, 400, 200},
        {1000, 0},
        {1000, 100, 920, 460},
        {}},
       Handle::bottomRight,
       Modifiers::shift},
      {{"option doubles the change about the centre",
        {760, 340, 400, 400},
        {50, 0},
        {710, 340, 500, 400},
        {}},
       Handle::right,
       Modifiers::option},
      {{"option stops at twice the distance to the nearer edge",
        {100, 340, 400, 400},
        {500, 0},
        {0, 340, 600, 400},
        {}},
       Handle::right,
       Modifiers::option},
      {{"command does not snap", {100, 100, 400, 300}, {1365, 0}, {100, 100, 1765, 300}, {}},
       Handle::right,
       Modifiers::command},
      {{"option does not snap", {700, 100, 400, 300}, {177, 0}, {523, 100, 754, 300}, {}},
       Handle::right,
       Modifiers::option},
      {{"shift with option keeps the centre",
        {800, 400, 200, 100},
        {50, 0},
        {750, 375, 300, 150},
        {}},
       Handle::bottomRight,
       Modifiers{Modifiers::shift, Modifiers::option}},
  };
  const BoxMaths maths = atScaleOne();
  for (const Resize& resize : resizes) {
    const auto result = maths.resized(resize.box, resize.handle, resize.delta, resize.modifiers);
    EXPECT_EQ(result.box, resize.result) << resize.what;
    EXPECT_EQ(result.guides, resize.guides) << resize.what;
  }
}

TEST(BoxMaths, MeasuresReachAndSmallestBoxInViewPoints) {
  // At half scale 8 view points are 16 canvas pixels and the smallest box is 32 pixels.
  const BoxMaths half(hd, Projection(ViewMapping{960, 540}, hd));
  // The left edge arrives at 100 - 86 = 14, which is out of reach at scale 1 but within the 16
  // pixels that apply here.
  EXPECT_EQ(half.moved({100, 100, 400, 300}, {-86, 0}, true).box, (PixelRect{0, 100, 400, 300}));
  // The drag would make the width negative; it stops at the smallest size and the left edge stays
  // at 100.
  EXPECT_EQ(half.resized({100, 100, 400, 300}, Handle::right, {-1000, 0}, {}).box,
            (PixelRect{100, 100, 32, 300}));
}

}  // namespace
