/*
 * Checks the reorder logic without any widget, first as plain arithmetic on row rectangles and
 * then as a whole drag. The arithmetic tests feed tables of cases to the static functions for the
 * slot, the shifts of the other rows, the placeholder's rectangle, the scroll speed and the drop
 * zone; one more test covers the spring that times the slides. The drag tests go through the Drag
 * fixture, which hands the state its row frames first and then sends changed, ended or cancel,
 * recording each Motion the state asks for. Frames count while the state is idle and are frozen
 * from pick-up to release, an order that several tests depend on.
 */
#include "QovVovividir/Kit/Reorder/ReorderState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "QovVovividir/Kit/Reorder/SlideSpring.h"

namespace {

using QovVovividir::ReorderState;
using StreamBase::LayerID;
using Motion = ReorderState::Motion;

// n rows of `height` points, `spacing` apart, from the top of a 300-pt-wide list.
std::vector<QRectF> column(int n, double height = 52, double spacing = 8) {
  std::vector<QRectF> rows;
  // With the defaults row i starts at i * 60, so five rows have their middles at 26, 86, 146, 206
  // and 266 and end at 292. Most numbers in the tables below come from these.
  for (int index = 0; index < n; ++index) rows.emplace_back(0, index * (height + spacing), 300, height);
  return rows;
}

std::vector<LayerID> ids(int n) {
  std::vector<LayerID> names;
  for (int index = 0; index < n; ++index) names.emplace_back("row" + std::to_string(index));
  return names;
}

ReorderState::Frames framesOf(const std::vector<LayerID>& names, const std::vector<QRectF>& rows) {
  ReorderState::Frames frames;
  // Pairs names and rows by index, so there must be at least as many rows as names.
  for (std::size_t index = 0; index < names.size(); ++index) frames.emplace(names[index], rows[index]);
  return frames;
}

TEST(ReorderArithmetic, SlotCountsTheOtherRowsWhoseMiddleIsAboveThePointer) {
  // A slot is a place between rows in the order before the move, with the dragged row still
  // counted. Row 2 at 206.1 has the middles of rows 0, 1 and 3 above it; three others is past its
  // own index, so one is added for itself and the slot is 4. Slot 3 would mean its own place
  // again. Moving up needs no such step: row 3 at 80 has just row 0 above it, slot 1.
  const struct {
    const char* name;
    int rows;
    int dragged;
    double y;
    int slot;
  } cases[] = {
      {"one row: its own place above it", 1, 0, -100, 0},
      {"one row: its own place on it", 1, 0, 26, 0},
      {"one row: its own place below it", 1, 0, 500, 0},
      {"released where picked up", 5, 2, 146, 2},
      {"just above the next row's middle is still in place", 5, 2, 205.9, 2},
      {"past the next row's middle", 5, 2, 206.1, 4},
      {"exactly on a middle counts as below it", 5, 0, 86, 0},
      {"down past two rows: the dragged index + 3", 5, 0, 150, 3},
      {"to the end", 5, 1, 1000, 5},
      {"up past one row", 5, 3, 80, 1},
      {"to the start", 5, 3, -1000, 0},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(ReorderState::slot(each.y, each.dragged, column(each.rows)), each.slot);
  }
}

TEST(ReorderArithmetic, OtherRowsStepByTheDraggedHeightPlusTheSpacing) {
  // Only the rows between the old and the new place move, towards the place left free. The step
  // includes the spacing found in the frames: 52 + 8 = 60, or 100 + 8 = 108 for the taller row.
  // Where rows overlap by 5 the spacing counts as 0, so the step is 40 and not 35.
  const struct {
    const char* name;
    std::vector<QRectF> rows;
    int dragged;
    int slot;
    std::vector<double> shifts;  // of every row, the dragged one's own is not asked for
  } cases[] = {
      {"down past two of 52-pt rows 8 apart", column(5), 0, 3, {0, -60, -60, 0, 0}},
      {"up past two", column(5), 3, 1, {0, 60, 60, 0, 0}},
      {"to the very start", column(5), 3, 0, {60, 60, 60, 0, 0}},
      {"to the very end", column(5), 1, 5, {0, 0, -60, -60, -60}},
      {"in place, slot i", column(5), 2, 2, {0, 0, 0, 0, 0}},
      {"in place, slot i + 1", column(5), 2, 3, {0, 0, 0, 0, 0}},
      {"touching rows: no spacing", column(3, 40, 0), 0, 3, {0, -40, -40}},
      {"overlapping rows: no negative spacing", column(3, 40, -5), 2, 0, {40, 40, 0}},
      {"a taller dragged row steps by its own height",
       {{0, 0, 300, 52}, {0, 60, 300, 100}, {0, 168, 300, 52}}, 1, 3, {0, 0, -108}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    for (int row = 0; row < static_cast<int>(each.rows.size()); ++row) {
      // The dragged row follows the pointer by its offset and takes no part in the stepping.
      if (row == each.dragged) continue;
      EXPECT_EQ(ReorderState::shift(row, each.dragged, each.slot, each.rows),
                each.shifts[static_cast<std::size_t>(row)])
          << "row " << row;
    }
  }
}

TEST(ReorderArithmetic, ThePlaceholderTakesTheDraggedRowsSizeWhereItWillLand) {
  // Moving up, the placeholder takes the top of the row it lands before; moving down, the bottom
  // of the last row passed. That differs when heights do: the 30-pt row going below one that ends
  // at 150 gets its top at 120. Its x and width stay those of the dragged row, here 10 and 200.
  const struct {
    const char* name;
    std::vector<QRectF> rows;
    int dragged;
    int slot;
    QRectF gap;
  } cases[] = {
      {"one row: on its own frame", column(1), 0, 0, {0, 0, 300, 52}},
      {"in place: on its own frame", column(5), 2, 2, {0, 120, 300, 52}},
      {"down past two: its bottom is the second row's bottom", column(5), 0, 3,
       {0, 120, 300, 52}},
      {"to the end", column(5), 2, 5, {0, 240, 300, 52}},
      {"up past two: its top is the upper row's top", column(5), 3, 1, {0, 60, 300, 52}},
      {"to the start", column(5), 3, 0, {0, 0, 300, 52}},
      {"a shorter dragged row moving down ends at the row's bottom",
       {{10, 0, 200, 30}, {0, 38, 300, 52}, {0, 98, 300, 52}}, 0, 3, {10, 120, 200, 30}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(ReorderState::gap(each.dragged, each.slot, each.rows), each.gap);
  }
}

TEST(ReorderArithmetic, ScrollsFasterTowardsAndBeyondTheVisibleEdges) {
  // The zones are 36 pt deep: 100 to 136 at the top and 364 to 400 at the bottom. The speed grows
  // evenly from 0 at the inner boundary to 10 at the edge, so 18 pt in gives 5. It keeps growing
  // outside, where 14.4 pt beyond makes 50.4 / 36 * 10 = 14, the cap. Negative is upwards.
  const QRectF visible(0, 100, 300, 300);  // 100 to 400
  const double infinite = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    double y;
    std::optional<QRectF> visible;
    double speed;
  } cases[] = {
      {"exactly at the top edge", 100, visible, -10},
      {"half way into the top zone", 118, visible, -5},
      {"at the top zone's inner boundary", 136, visible, 0},
      {"in the middle", 250, visible, 0},
      {"at the bottom zone's inner boundary", 364, visible, 0},
      {"half way into the bottom zone", 382, visible, 5},
      {"exactly at the bottom edge", 400, visible, 10},
      {"14.4 pt beyond the top edge: the cap", 85.6, visible, -14},
      {"further beyond the top edge", 10, visible, -14},
      {"14.4 pt beyond the bottom edge", 414.4, visible, 14},
      {"an area 108 pt tall never scrolls", 0, QRectF(0, 0, 300, 108), 0},
      {"an area just taller does", 0, QRectF(0, 0, 300, 108.5), -10},
      {"no scroll area", 0, std::nullopt, 0},
      {"an endless area", 0, QRectF(0, 0, 300, infinite), 0},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // Compared with a tolerance because values such as 14.4 and 85.6 have no exact binary form.
    EXPECT_NEAR(ReorderState::scrollSpeed(each.y, each.visible), each.speed, 1e-9);
  }
}

TEST(ReorderArithmetic, DropsCountUpTo40PointsOutsideTheVisiblePart) {
  const std::vector<QRectF> rows = column(5);  // 0 to 292
  const QRectF visible(0, 0, 300, 200);
  // The zone is the visible part grown by 40 pt on each side, here -40 to 240 in y. Its top and
  // left limits still count and its bottom limit does not: -40 gives slot 0, 240 gives none.
  // Without a scroll area the rows' union takes the place of the visible part, and 0 to 292 grows
  // to end at 332, between the 331 and 333 of the last two cases.
  const struct {
    const char* name;
    QPointF location;
    std::optional<QRectF> visible;
    std::optional<int> slot;
  } cases[] = {
      {"inside", {150, 150}, visible, 3},
      {"40 pt above the top", {150, -40}, visible, 0},
      {"further above", {150, -40.5}, visible, std::nullopt},
      {"just inside 40 pt below", {150, 239.5}, visible, 4},
      {"40 pt below the bottom", {150, 240}, visible, std::nullopt},
      {"40 pt to the left", {-40, 150}, visible, 3},
      {"beyond the left", {-41, 150}, visible, std::nullopt},
      {"beyond the right", {341, 150}, visible, std::nullopt},
      {"no scroll area: up to 40 pt below the last row", {150, 331}, std::nullopt, 5},
      {"no scroll area: beyond it", {150, 333}, std::nullopt, std::nullopt},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // Row 0 is the dragged one, so 239.5 is past the middles of rows 1, 2 and 3 and gives slot 4.
    EXPECT_EQ(ReorderState::place(each.location, 0, rows, each.visible), each.slot);
  }
}

TEST(ReorderSlideSpring, SettlesOnItsTargetWithABarelyVisibleOvershoot) {
  using namespace QovVovividir;
  // Times are in seconds from the start of the slide. Anything up to 0 gives the starting
  // position, so an early clock reading cannot throw a row backwards.
  EXPECT_EQ(SlideSpring::at(-1), 0);
  EXPECT_EQ(SlideSpring::at(0), 0);
  EXPECT_NEAR(SlideSpring::settled(), 0.254, 0.002);
  // From the settling time on the value is exactly 1, which puts a row on its target instead of a
  // hair beside it.
  EXPECT_EQ(SlideSpring::at(SlideSpring::settled()), 1);
  EXPECT_EQ(SlideSpring::settledMilliseconds(), 255);
  // Damped at 0.85 it overshoots by e^(-π·0.85/√(1-0.85²)) ≈ 0.63 %, half a damped period in.
  const double peak = std::numbers::pi / (2 * std::numbers::pi / 0.18 * std::sqrt(1 - 0.85 * 0.85));
  // The peak lies at about 0.171 s, well before the settling time of 0.254 s, so the overshoot is
  // part of what the animation shows.
  EXPECT_NEAR(SlideSpring::at(peak), 1.0063, 0.0002);
  double previous = 0;
  // Up to the peak the value has to rise at each 5 ms step, so a slide never hesitates or turns
  // back on its way.
  for (double t = 0.005; t < peak; t += 0.005) {
    EXPECT_GT(SlideSpring::at(t), previous) << t;
    previous = SlideSpring::at(t);
  }
  EXPECT_NEAR(SlideSpring::at(0.09), 0.895, 0.01) << "most of the way within half the response";
  // The curve an animation runs along is the same spring over its settling time.
  const QEasingCurve curve = SlideSpring::curve();
  EXPECT_EQ(curve.valueForProgress(0), 0);
  // Progress 0 to 1 stands for 0 to the settling time, so half way along the curve is the spring
  // at about 0.127 s.
  EXPECT_NEAR(curve.valueForProgress(0.5), SlideSpring::at(SlideSpring::settled() / 2), 1e-12);
  EXPECT_EQ(curve.valueForProgress(1), 1);
}

// A state over five 52-pt rows 8 apart, recording how it asks to show each change.
struct Drag {
  Drag() {
    // The frames go in before the observer is set, so the motions a test reads start empty.
    state.setFrames(framesOf(names, column(5)));
    // The observer captures this Drag, so the fixture must not be moved or copied once built.
    state.setObserver([this](Motion motion) { motions.push_back(motion); });
  }
  void move(int row, double startY, double y) {
    // Like a real gesture, each move repeats the point where it started; the offset is the
    // difference of the two, 28 - 26 = 2 in the first move of the next test.
    state.changed(names[static_cast<std::size_t>(row)], names, {150, startY}, {150, y});
  }
  std::optional<int> release(int row, double y) {
    return state.ended(names[static_cast<std::size_t>(row)], {150, y});
  }

  std::vector<LayerID> names = ids(5);
  ReorderState state;
  std::vector<Motion> motions;
};

TEST(ReorderStateDrag, FollowsThePointerAndSlidesOnlyWhenTheSlotChanges) {
  Drag drag;
  drag.move(0, 26, 28);
  EXPECT_EQ(drag.state.dragging(), drag.names[0]);
  EXPECT_EQ(drag.state.offset(), 2);
  EXPECT_EQ(drag.state.slot(), 0);
  EXPECT_TRUE(drag.state.watchingEscape());
  // Two changes are asked for: the row's new offset, shown at once, and its first slot, which
  // brings up the slide even though no other row has to move yet.
  EXPECT_EQ(drag.motions, (std::vector{Motion::immediate, Motion::slide}));

  drag.motions.clear();
  drag.move(0, 26, 28);
  EXPECT_TRUE(drag.motions.empty()) << "an equal move wakes nobody";
  // 60 is still above row 1's middle at 86, so the slot stays 0 and just the offset changes.
  drag.move(0, 26, 60);
  EXPECT_EQ(drag.motions, (std::vector{Motion::immediate})) << "same slot: no slide";

  drag.motions.clear();
  drag.move(0, 26, 150);
  EXPECT_EQ(drag.state.slot(), 3);
  EXPECT_EQ(drag.motions, (std::vector{Motion::immediate, Motion::slide}));
  EXPECT_EQ(drag.state.shift(drag.names[1]), -60);
  EXPECT_EQ(drag.state.shift(drag.names[2]), -60);
  EXPECT_EQ(drag.state.shift(drag.names[3]), 0);
  EXPECT_EQ(drag.state.shift(drag.names[0]), 0) << "the dragged row moves by its offset";
  // Rows 1 and 2 are passed; row 2 ends at 172, less the dragged row's 52 leaves a top of 120.
  EXPECT_EQ(drag.state.gap(), QRectF(0, 120, 300, 52));

  // Frames reported while the rows move do not count: they stay as they were at pick-up.
  drag.state.setFrames(framesOf(drag.names, column(5, 52, 20)));
  // With a spacing of 20 row 4 would start at 4 * 72 = 288. The state keeps 240: taking in frames
  // of rows that are themselves sliding would shift the middles under the pointer and make the
  // slot jump.
  EXPECT_EQ(drag.state.frames().at(drag.names[4]), QRectF(0, 240, 300, 52));

  drag.motions.clear();
  EXPECT_EQ(drag.release(0, 150), 3);
  EXPECT_EQ(drag.motions, (std::vector{Motion::immediate})) << "a move is shown at once";
  EXPECT_FALSE(drag.state.dragging());
  EXPECT_EQ(drag.state.offset(), 0);
  EXPECT_FALSE(drag.state.slot());
  EXPECT_FALSE(drag.state.watchingEscape());
  EXPECT_FALSE(drag.state.gap());
  // The same frames as during the drag, handed in again, now that the state is idle and takes
  // them.
  drag.state.setFrames(framesOf(drag.names, column(5, 52, 20)));
  EXPECT_EQ(drag.state.frames().at(drag.names[4]), QRectF(0, 288, 300, 52)) << "idle again";
}

TEST(ReorderStateDrag, ReleasesThatMoveNothing) {
  // A drop on the row's own place still counts as a drop and returns its index, with one immediate
  // change. A release outside the zone returns no slot and slides the rows back; 400 is beyond the
  // 332 that the rows' union grown by 40 reaches.
  const struct {
    const char* name;
    double y;
    std::optional<int> slot;
    std::vector<Motion> motions;  // at the release
  } cases[] = {
      {"where it was picked up: its own index", 146, 2, {Motion::immediate}},
      {"far below the rows, with no scroll area", 400, std::nullopt, {Motion::slide, Motion::slide}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    Drag drag;
    drag.move(2, 146, 160);
    drag.move(2, 146, 150);
    // Drops what the two moves asked for, leaving the motions of the release.
    drag.motions.clear();
    EXPECT_EQ(drag.release(2, each.y), each.slot);
    EXPECT_EQ(drag.motions, each.motions);
    EXPECT_FALSE(drag.state.dragging());
  }
  Drag other;
  other.move(2, 146, 150);
  EXPECT_EQ(other.release(1, 150), std::nullopt) << "another row's release";
  EXPECT_EQ(other.state.dragging(), other.names[2]) << "leaves the drag as it is";
}

TEST(ReorderStateDrag, RowsWithoutFramesGetNoSlotUntilTheNextGesture) {
  Drag drag;
  // Just row 0 has a frame, so the order of the rows is not known. The drag itself still runs, but
  // there is no slot, no placeholder and no shift to work out.
  drag.state.setFrames({{drag.names[0], column(1)[0]}});
  drag.move(0, 26, 150);
  EXPECT_FALSE(drag.state.ordered());
  EXPECT_FALSE(drag.state.slot());
  EXPECT_FALSE(drag.state.gap());
  EXPECT_EQ(drag.state.shift(drag.names[1]), 0);
  drag.state.setFrames(framesOf(drag.names, column(5)));
  EXPECT_FALSE(drag.state.slot()) << "the frames stay frozen for this gesture";
  // The complete frames that arrived during the gesture do not rescue it: the drop gives no slot,
  // and the frames have to be given again afterwards.
  EXPECT_EQ(drag.release(0, 150), std::nullopt);

  drag.state.setFrames(framesOf(drag.names, column(5)));
  drag.move(0, 26, 150);
  EXPECT_EQ(drag.state.slot(), 3);
}

TEST(ReorderStateDrag, CancelSpringsBackAndIgnoresTheRestOfTheGesture) {
  Drag drag;
  drag.move(0, 26, 150);
  drag.motions.clear();
  drag.state.cancel();
  EXPECT_EQ(drag.motions, (std::vector{Motion::slide}));
  // The state stays cancelled until the release, because the pointer's button is still down and
  // its moves would otherwise pick the row up again.
  EXPECT_TRUE(drag.state.cancelled());
  EXPECT_FALSE(drag.state.dragging());
  EXPECT_FALSE(drag.state.watchingEscape());

  drag.move(0, 26, 200);
  EXPECT_FALSE(drag.state.dragging()) << "moves after Escape do nothing";
  EXPECT_EQ(drag.release(0, 200), std::nullopt);
  EXPECT_FALSE(drag.state.cancelled()) << "the release clears it";

  drag.move(0, 26, 150);
  EXPECT_EQ(drag.release(0, 150), 3) << "the next drag works";

  drag.motions.clear();
  // An idle cancel must not leave the cancelled mark behind, or the whole next gesture would be
  // ignored.
  drag.state.cancel();
  EXPECT_TRUE(drag.motions.empty()) << "nothing to cancel while idle";
  EXPECT_FALSE(drag.state.cancelled());
}

TEST(ReorderStateDrag, NeverScrollsWithoutAScrollArea) {
  Drag drag;
  drag.move(0, 26, -10);
  EXPECT_EQ(drag.state.scroller().speed(), 0);
  EXPECT_FALSE(drag.state.autoScrolling());
  // -10 is within the zone that starts at -40, so the drag keeps slot 0 although there is nothing
  // to scroll. One point beyond the limit, at -41, the slot is gone.
  EXPECT_EQ(drag.state.slot(), 0) << "the rows' union grown by 40 pt is the drop zone";
  drag.move(0, 26, -41);
  EXPECT_FALSE(drag.state.slot());
}

}  // namespace
