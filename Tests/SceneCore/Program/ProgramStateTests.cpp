/*
 * Checks what the program state holds and answers between actions: the start on the Holding slide,
 * composing a saved scene, comparing Live with the saved setup, visibility queries, the length of
 * a fade, and equality. States are built with startOf and moved on with after, which applies one
 * action at a given second and returns a new state. Several tests then change the setup or
 * revisions of a copy directly, so that Live stays as it was and the comparison has something to
 * find.
 */
#include <gtest/gtest.h>

#include "SceneCore/Program/ProgramFixtures.h"
#include "Support/Hashing.h"

namespace {

using namespace ProgramFixtures;

TEST(ProgramState, StartsOnTheHoldingSlideWithNothingInNext) {
  SceneSetup show = churchShow();
  // Emptied so that the one layer found on air below cannot come from the setup's own slide
  // layers.
  show.holdingSlide.layers = {};
  const CoreState state = startOf(show, {{SourceID("camA"), 2}});

  const Composition& onAir = state.live.side.composition;
  // Stops the test here on a wrong count, before layers[0] is read.
  ASSERT_EQ(onAir.layers.size(), 1u);
  const Layer& only = onAir.layers[0];
  EXPECT_EQ(only.id, LayerID("holding-slide"));
  EXPECT_TRUE(only.isHoldingSlide());
  EXPECT_EQ(only.box, Box::full);
  EXPECT_TRUE(only.visible);
  EXPECT_FALSE(only.locked || only.sticky || only.seeThroughBlack.has_value());
  EXPECT_EQ(onAir.scene, std::nullopt);
  // The state was given a revision for camA, but this composition draws no camera, so it lists
  // none. The state itself still keeps the 2, as checked at the end.
  EXPECT_TRUE(onAir.revisions.empty());

  // At the start the slide is an ordinary layer of the composition, so it shows without the
  // holding flag being set.
  EXPECT_FALSE(state.live.side.holding);
  EXPECT_TRUE(state.live.side.showsHoldingSlide());
  EXPECT_EQ(state.live.side.slideshowStart, hostAt(0));
  EXPECT_EQ(state.next, std::nullopt);
  EXPECT_EQ(state.nextComposition(), std::nullopt);
  EXPECT_EQ(state.nextSince, at(0));
  EXPECT_FALSE(state.liveDiffersFromSaved());
  EXPECT_EQ(state.live.fade, std::nullopt);
  EXPECT_EQ(state.live.taken, std::nullopt);
  EXPECT_EQ(state.revisions.at(SourceID("camA")), 2);
}

TEST(ProgramState, ComposesASavedSceneWithTheRevisionsOfItsPictures) {
  SceneSetup show = churchShow();
  Scene worship = show.scenes[0];
  // One hidden picture and one inside a group: both must still get an entry in the composition's
  // revisions.
  worship.layers.edit([](std::vector<Layer>& layers) {
    layers.push_back(hidden(picture("spare", "camC")));
    layers.push_back(group("pair", {picture("pair-1", "camD")}));
  });
  // A source used for sound alone, which must not appear among the picture revisions below.
  worship.sound = {SourceSound{SourceID("organ"), true, 0.5}};
  show.scenes.edit([&](std::vector<Scene>& scenes) { scenes[0] = worship; });
  const CoreState state = startOf(show, {{SourceID("camA"), 3}});

  EXPECT_EQ(state.composition(SceneID("gone")), std::nullopt);
  const Composition made = *state.composition(SceneID("worship"));
  EXPECT_EQ(made.scene, SceneID("worship"));
  EXPECT_EQ(made.layers, worship.layers);
  EXPECT_EQ(made.graphics, worship.graphics);
  EXPECT_EQ(made.sound, worship.sound);
  EXPECT_EQ(made.holdingSlide, show.holdingSlide.layers);
  // camA carries the 3 it was given. camC and camD have no known revision and count as 0, while
  // the organ is absent.
  const std::map<SourceID, std::int64_t> expected{
      {SourceID("camA"), 3}, {SourceID("camC"), 0}, {SourceID("camD"), 0}};
  EXPECT_EQ(made.revisions, expected);
}

// Live is the worship scene, taken at second 1.
CoreState worshipLive(SceneSetup show = churchShow()) {
  // Next must be filled before the cut, since a cut with an empty Next is refused.
  const CoreState state = after(startOf(std::move(show)), putInNext("worship"), 0);
  return after(state, cut(), 1);
}

// Writes to the saved setup and leaves the live side alone, which is how a test makes the two
// drift apart.
void setSavedLayers(CoreState& state, const std::string& scene,
                    StreamBase::SharedList<Layer> layers) {
  state.scenes.setup.setLayers(std::move(layers), StackID::scene(SceneID(scene)));
}

TEST(ProgramState, LiveDiffersFromSavedOnlyWhenWhatWasTakenHasChanged) {
  const CoreState live = worshipLive();
  EXPECT_FALSE(live.liveDiffersFromSaved());
  // Kept so that the edit can be undone by content. Putting equal layers back must clear the
  // difference, so a mere "was edited" mark would not do.
  const StreamBase::SharedList<Layer> savedLayers =
      live.scenes.setup.scene(SceneID("worship"))->layers;

  CoreState edited = live;
  setSavedLayers(edited, "worship", {picture("worship-cam", "camA")});
  EXPECT_TRUE(edited.liveDiffersFromSaved());
  setSavedLayers(edited, "worship", savedLayers);
  EXPECT_FALSE(edited.liveDiffersFromSaved()) << "the edit undone";

  CoreState newInput = live;
  newInput.revisions[SourceID("camB")] = 1;
  EXPECT_FALSE(newInput.liveDiffersFromSaved()) << "a source the live scene does not use";
  // Live was taken with camA at revision 0, because none was known. Raising it to 1 makes the
  // picture on air out of date.
  newInput.revisions[SourceID("camA")] = 1;
  EXPECT_TRUE(newInput.liveDiffersFromSaved());

  // Shown or cleared on Live alone is no difference.
  const CoreState cleared = after(live, clear("worship-name"), 2);
  EXPECT_FALSE(cleared.liveDiffersFromSaved());

  // The Holding slide counts only while Live shows it.
  CoreState newSlide = live;
  newSlide.scenes.setup.holdingSlide.layers = {words("other-words")};
  EXPECT_FALSE(newSlide.liveDiffersFromSaved());
  const CoreState held = after(live, hold(), 2);
  CoreState newSlideWhileHeld = held;
  newSlideWhileHeld.scenes.setup.holdingSlide.layers = {words("other-words")};
  EXPECT_FALSE(held.liveDiffersFromSaved());
  EXPECT_TRUE(newSlideWhileHeld.liveDiffersFromSaved());

  // With nothing but the Holding slide on air there is no saved scene to differ from.
  CoreState start = startOf(churchShow());
  // Both the slide and a camera have changed here, yet the answer stays false because no scene was
  // taken.
  start.scenes.setup.holdingSlide.layers = {};
  start.revisions[SourceID("camA")] = 4;
  EXPECT_FALSE(start.liveDiffersFromSaved());
}

TEST(ProgramState, ShownGraphicsAndHoldingSlideLookAtVisibleTopLevelLayersOnly) {
  Composition composition;
  composition.layers = {hidden(graphic("hidden-name", GraphicKind::lowerThird)),
                        group("set", {graphic("inner", GraphicKind::message), holding("inner-h")}),
                        hidden(holding("h"))};
  LiveSide side{composition, std::nullopt, 0, hostAt(0), false};
  EXPECT_FALSE(composition.shows(GraphicKind::lowerThird));
  EXPECT_FALSE(composition.shows(GraphicKind::message));
  EXPECT_FALSE(side.showsHoldingSlide());
  // The flag alone is enough: the composition's own holding layer is still hidden at this point.
  side.holding = true;
  EXPECT_TRUE(side.showsHoldingSlide());
  side.holding = false;
  side.composition.layers.edit([](auto& layers) {
    layers[0].visible = true;
    layers[2].visible = true;
  });
  EXPECT_TRUE(side.composition.shows(GraphicKind::lowerThird));
  EXPECT_TRUE(side.showsHoldingSlide());
}

TEST(ProgramState, FadesUntilExactlyItsSecondsHavePassed) {
  Live live;
  EXPECT_FALSE(live.isFading(hostAt(0)));
  live.fade = Live::Fade{LiveSide{}, hostAt(10), 2};
  // The fade starts at 10 and lasts 2 seconds, so it is over at exactly 12 and still running at
  // 11.999. A time before the start, such as 9, also counts as fading.
  const std::vector<std::pair<double, bool>> cases{
      {9, true}, {10, true}, {11.999, true}, {12, false}, {13, false}};
  for (const auto& [seconds, fading] : cases) {
    EXPECT_EQ(live.isFading(hostAt(seconds)), fading) << seconds;
  }
}

TEST(ProgramState, WhenNextChangedIsPartOfTheState) {
  const CoreState state = startOf(churchShow());
  CoreState later = state;
  later.nextSince = at(5);
  EXPECT_NE(later, state);

  CoreState elsewhere = state;
  // The instant stays the same and only the calendar differs, which must already make the states
  // unequal.
  elsewhere.nextSince.calendar = *Calendar::named("Europe/Berlin");
  EXPECT_NE(elsewhere, state);

  const CoreState copy = state;
  EXPECT_EQ(copy, state);
  EXPECT_EQ(TestSupport::hashOf(copy), TestSupport::hashOf(state));
}

}  // namespace
