/*
 * Checks how layers and a live side are prepared before going on air. The first three tests pass
 * small layer lists through hiding, neverBlack and asTaken, whose expected result combines the
 * other two: pictures of removed sources are hidden, then a holding slide is shown if no picture
 * is left. The last two give CoreState::side a composition, the previous side and a moment, and
 * check which clocks run on from the previous side and which start again.
 */
#include <gtest/gtest.h>

#include "SceneCore/Program/LayerHiding.h"
#include "SceneCore/Program/ProgramFixtures.h"

namespace {

using namespace ProgramFixtures;

// Reads top-level flags in layer order, so a group counts as one entry and its children need a
// call of their own.
std::vector<bool> visibility(const StreamBase::SharedList<Layer>& layers) {
  std::vector<bool> seen;
  for (const Layer& layer : layers) seen.push_back(layer.visible);
  return seen;
}

TEST(ProgramSidePreparation, HidesRemovedPicturesAndShowsTheHoldingSlideWhenNothingIsLeft) {
  CoreState state = startOf(churchShow());
  state.removed = {SourceID("camA")};
  // The visible lower third does not count as a picture. Hiding camA leaves none, so the hidden
  // holding layer comes on: true, false, true.
  const StreamBase::SharedList<Layer> onlyRemoved{graphic("name", GraphicKind::lowerThird),
                                                  picture("cam", "camA"), hidden(holding("h"))};
  EXPECT_EQ(visibility(state.asTaken(onlyRemoved)), (std::vector<bool>{true, false, true}));

  // No holding layer is added when the list has none, so the result keeps its one hidden entry.
  const StreamBase::SharedList<Layer> noHoldingLayer{picture("cam", "camA")};
  EXPECT_EQ(visibility(state.asTaken(noHoldingLayer)), (std::vector<bool>{false}));

  const StreamBase::SharedList<Layer> another{picture("cam", "camA"), picture("pulpit", "camB"),
                                              hidden(holding("h"))};
  EXPECT_EQ(visibility(state.asTaken(another)), (std::vector<bool>{false, true, false}));
}

TEST(ProgramSidePreparation, HidesRemovedPicturesInsideGroupsKeepingTheGroupsFlags) {
  Layer pair = group("pair", {picture("left", "camA"), picture("right", "camB")});
  // Set so that a result rebuilt from the children alone, without the group's own flags, would
  // fail.
  pair.locked = true;
  const Layer prepared = hiding(pair, {SourceID("camA")});
  EXPECT_TRUE(prepared.visible);
  EXPECT_TRUE(prepared.locked);
  const auto& children = prepared.content.as<LayerContent::GroupCase>()->children;
  EXPECT_EQ(visibility(children), (std::vector<bool>{false, true}));
  EXPECT_EQ(hiding(graphic("name", GraphicKind::lowerThird), {SourceID("camA")}),
            graphic("name", GraphicKind::lowerThird));
}

TEST(ProgramSidePreparation, NeverBlackShowsOnlyTheFirstHoldingSlideLayerAndOnlyWhenNeeded) {
  const StreamBase::SharedList<Layer> seesAPicture{picture("cam", "camA"), hidden(holding("h"))};
  // Equal lists would not be enough here: with a picture visible the same storage must come back,
  // not a rebuilt copy.
  EXPECT_TRUE(CoreState::neverBlack(seesAPicture).sharesStorageWith(seesAPicture));

  const StreamBase::SharedList<Layer> twoHoldingLayers{
      hidden(picture("cam", "camA")), hidden(holding("h1")), hidden(holding("h2"))};
  EXPECT_EQ(visibility(CoreState::neverBlack(twoHoldingLayers)),
            (std::vector<bool>{false, true, false}));

  const StreamBase::SharedList<Layer> alreadyShown{holding("h1"), hidden(holding("h2"))};
  EXPECT_EQ(CoreState::neverBlack(alreadyShown), alreadyShown);
}

// The slideshow start is fixed at host second 3, which a test can tell apart from a start taken
// from the new moment.
LiveSide sideShowing(Composition composition, std::optional<Platform::Date> end, double total) {
  return LiveSide{std::move(composition), end, total, hostAt(3), false};
}

TEST(ProgramSidePreparation, AVisibleCountdownRunsOnIntoTheSameCountdown) {
  Composition counting;
  counting.layers = {graphic("count", GraphicKind::countdown)};
  counting.graphics.countdown = Countdown{CountdownEnd::after(300), std::nullopt, std::nullopt};
  // A 300-second countdown started at second 100 would end at 400, so an end at 200 can only have
  // been handed on from the previous side.
  const Platform::Date earlier{serviceStart + 200};
  const LiveSide before = sideShowing(counting, earlier, 300);

  const LiveSide same = CoreState::side(counting, before, at(100));
  EXPECT_EQ(same.countdownEnd, earlier);
  EXPECT_EQ(same.countdownTotal, 300);

  // Anew from the moment's wall clock: hidden before, a different countdown, no end before.
  Composition hiddenBefore = counting;
  hiddenBefore.layers = {hidden(graphic("count", GraphicKind::countdown))};
  Composition other = counting;
  other.graphics.countdown->ends = CountdownEnd::after(600);
  const std::vector<std::pair<LiveSide, Composition>> anew{
      {sideShowing(hiddenBefore, earlier, 300), counting},
      {sideShowing(counting, earlier, 300), other},
      {sideShowing(counting, std::nullopt, 0), counting}};
  for (const auto& [previous, next] : anew) {
    const LiveSide made = CoreState::side(next, previous, at(100));
    // Only the second case has a different countdown next. The expected ends are therefore 100 +
    // 300 = 400 seconds after serviceStart for the first and third cases, and 100 + 600 = 700 for
    // the second.
    const double length = next.graphics.countdown == counting.graphics.countdown ? 300 : 600;
    EXPECT_EQ(made.countdownEnd, Platform::Date{serviceStart + 100 + length});
    EXPECT_EQ(made.countdownTotal, length);
  }

  const LiveSide none = CoreState::side(Composition{}, before, at(100));
  EXPECT_EQ(none.countdownEnd, std::nullopt);
  EXPECT_EQ(none.countdownTotal, 0);

  // A clock time that resolves to no end leaves the side without one.
  Composition unreachable = counting;
  unreachable.graphics.countdown->ends = CountdownEnd::at(25, 0);
  const LiveSide noEnd = CoreState::side(unreachable, before, at(100));
  EXPECT_EQ(noEnd.countdownEnd, std::nullopt);
  EXPECT_EQ(noEnd.countdownTotal, 0);
}

TEST(ProgramSidePreparation, TheHoldingSlidesSlideshowRunsOnAndTheNewSideNeverHolds) {
  const Composition holdingOnly = Composition::holdingSlideOnly({slideshow("show")});
  Composition plain;
  plain.layers = {picture("cam", "camA")};

  LiveSide held = sideShowing(plain, std::nullopt, 0);
  held.holding = true;
  // The first two sides show the holding slide, one as a layer and one through its holding flag,
  // so their start of 3 is kept. The third shows a plain scene, so its slideshow starts at the new
  // moment, 50.
  const std::vector<std::pair<LiveSide, Platform::MediaTime>> cases{
      {sideShowing(holdingOnly, std::nullopt, 0), hostAt(3)},
      {held, hostAt(3)},
      {sideShowing(plain, std::nullopt, 0), hostAt(50)}};
  for (const auto& [previous, start] : cases) {
    const LiveSide made = CoreState::side(plain, previous, at(50));
    EXPECT_EQ(made.slideshowStart, start);
    EXPECT_FALSE(made.holding);
    EXPECT_EQ(made.composition, plain);
  }
}

}  // namespace
