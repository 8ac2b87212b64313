/*
 * Checks the operations that add, remove and move scenes, and those that set a scene's graphics,
 * sound and transition. A test builds a SceneState, hands it with an operation to done or refusal,
 * and compares the resulting state and events, or the reason for the refusal. Longer tests feed
 * the state of one step into the next, to show what the earlier step left behind. Changes to the
 * list are expected to report SceneListChanged, while settings report SceneSettingsChanged with
 * the scene's identity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "SceneCore/EditorFixtures.h"

namespace {

using namespace SceneCore;
using namespace ShowBuilders;
using namespace EditorFixtures;
using StreamBase::LayerID;
using StreamBase::SceneID;
using StreamBase::SourceID;
using Op = SceneOperation;

// NaN compares false with every bound, so a check such as "below zero" lets it through. It
// therefore needs cases of its own beside the negative and infinite ones.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Scenes A, B and C, in that order, each with only its Holding slide layer but for A's picture.
SceneState threeScenes() {
  // Layer P gives the tests something to lock and select, and an identity already taken in a scene
  // other than the one being added.
  SceneSetup setup;
  setup.scenes = {scene("A", {picture("P", "camera")}), scene("B"), scene("C")};
  return SceneState(std::move(setup), StreamBase::CanvasSize(1920, 1080));
}

// Joins the identities in list order, so a whole arrangement compares as one word such as "DABC".
// This stays unambiguous because the scenes here have one-letter identities.
std::string order(const SceneState& state) {
  std::string names;
  for (const Scene& scene : state.setup.scenes) names += scene.id.rawValue;
  return names;
}

SceneOperation addD(std::optional<std::int64_t> at) {
  return {Op::AddSceneCase{SceneID("D"), "service", "Prayer", LayerID("D-hold"), at}};
}

TEST(SceneListEdits, AddSceneInsertsAtTheGivenPlaceKeptWithinTheList) {
  // With three scenes the valid places are 0 to 3. So 99 is brought down to 3 and -2 up to 0
  // instead of being refused, and an absent place means the end.
  const std::vector<std::pair<std::optional<std::int64_t>, std::string>> cases{
      {0, "DABC"}, {1, "ADBC"}, {3, "ABCD"}, {99, "ABCD"}, {std::nullopt, "ABCD"}, {-2, "DABC"}};
  for (const auto& [at, expected] : cases) {
    const auto result = done(threeScenes(), addD(at));
    // An absent place is shown as 1000, a number none of the cases uses, because an empty optional
    // must not be dereferenced.
    EXPECT_EQ(order(result.state), expected) << (at ? *at : 1000);
    EXPECT_EQ(result.events, (std::vector<SceneEvent>{{SceneEvent::SceneListChanged{}}}));
  }
}

TEST(SceneListEdits, ANewSceneHoldsOnlyItsHiddenHoldingSlideLayer) {
  const auto result =
      done(threeScenes(),
           {Op::AddSceneCase{SceneID("D"), " sermon ", "  Word \n", LayerID("D-hold"), 0}});
  const Scene& made = result.state.setup.scenes[0];
  // White space, the line break included, is trimmed from the ends of the name, whereas the type
  // keeps its spaces.
  EXPECT_EQ(made.name, "Word");
  EXPECT_EQ(made.type, " sermon ") << "the type is kept as given";
  // The whole layer is compared, so a change to any default given to a new holding slide layer
  // fails here.
  const Layer expected(LayerID("D-hold"), LayerContent::holdingSlide(), std::nullopt, Box::full,
                       StreamBase::Fit::fit, std::nullopt, false, false, false);
  EXPECT_EQ(made.layers, StreamBase::SharedList<Layer>({expected}));
  EXPECT_EQ(made.graphics, GraphicContents());
  EXPECT_TRUE(made.sound.empty());
  EXPECT_FALSE(made.silentOnPurpose);
  EXPECT_FALSE(made.transition);
  // Adding a scene leaves no step on the new scene's own stack, so undo there cannot take the
  // scene's first layer away.
  EXPECT_FALSE(result.state.canUndo(StackID::scene(SceneID("D"))));
  // The text after << is evaluated only when the check fails, so the optional is dereferenced only
  // when it holds a message.
  EXPECT_FALSE(result.state.setup.brokenInvariant()) << *result.state.setup.brokenInvariant();

  // A name of nothing but spaces is trimmed to an empty one and still accepted. Without a place
  // the scene is appended after A, B and C, hence index 3.
  const auto blank = done(
      threeScenes(), {Op::AddSceneCase{SceneID("D"), "", "   ", LayerID("D-hold"), std::nullopt}});
  EXPECT_EQ(blank.state.setup.scenes[3].name, "");
}

TEST(SceneListEdits, MoveSceneCountsThePlaceInTheListWithoutIt) {
  struct Case {
    std::string scene;
    std::int64_t to;
    std::string expected;
  };
  // The scene is taken out before the place is counted. Moving A to 1 leaves BC and inserts
  // between them, giving BAC. Moving B to 10 leaves AC, where 10 is cut to 2, giving ACB.
  const std::vector<Case> cases{
      {"A", 1, "BAC"}, {"A", 2, "BCA"}, {"C", 0, "CAB"}, {"B", 10, "ACB"}, {"C", -5, "CAB"}};
  for (const Case& c : cases) {
    const auto result = done(threeScenes(), {Op::MoveSceneCase{SceneID(c.scene), c.to}});
    EXPECT_EQ(order(result.state), c.expected) << c.scene << " to " << c.to;
    EXPECT_EQ(result.events, (std::vector<SceneEvent>{{SceneEvent::SceneListChanged{}}}));
  }
  // Landing where it was is no change at all.
  EXPECT_EQ(refusal(threeScenes(), {Op::MoveSceneCase{SceneID("A"), 0}}), Refusal::nothingChanged);
  // The place is brought into range before it is compared: -1 becomes 0, where A already stands.
  EXPECT_EQ(refusal(threeScenes(), {Op::MoveSceneCase{SceneID("A"), -1}}), Refusal::nothingChanged);
}

TEST(SceneListEdits, RemovingASceneForgetsItsSelectionAndHistory) {
  const StackID a = StackID::scene(SceneID("A"));
  SceneState state = done(threeScenes(), {Op::LockCase{LayerID("P"), a, true}}).state;
  state = done(state, {Op::SelectCase{Selecting::only(LayerID("P")), a}}).state;
  // Without history at this point, the later check that undo is gone would pass without proving
  // anything.
  ASSERT_TRUE(state.canUndo(a));

  const auto removed = done(state, {Op::RemoveSceneCase{SceneID("A")}});
  EXPECT_EQ(order(removed.state), "BC");
  EXPECT_EQ(removed.events, (std::vector<SceneEvent>{{SceneEvent::SceneListChanged{}}}));
  // The entry itself must be gone from the map, not merely emptied.
  EXPECT_FALSE(removed.state.selections.contains(a));
  EXPECT_FALSE(removed.state.canUndo(a));

  // A new scene of the same identity starts clean.
  const SceneState again =
      done(removed.state, {Op::AddSceneCase{SceneID("A"), "", "A", LayerID("A2-hold"), 0}}).state;
  EXPECT_TRUE(again.selection(a).ids.empty());
  EXPECT_EQ(refusal(again, {Op::UndoCase{a}}), Refusal::nothingChanged);
}

TEST(SceneListEdits, RefuseInTheOrderOfTheirChecks) {
  SceneState state = threeScenes();
  // Puts a locked lower third layer in front of scene B's layers by editing the setup directly. It
  // serves both the clash of layer identities and the refusal of B's graphics.
  state.setup.scenes.edit([](std::vector<Scene>& scenes) {
    scenes[1].layers.edit([](std::vector<Layer>& layers) {
      layers.insert(layers.begin(), locked(graphic("T", GraphicKind::lowerThird)));
    });
  });
  const SceneID gone("gone");
  GraphicContents broken;
  broken.sermonSlides = SermonSlides{};
  GraphicContents withLowerThird;
  withLowerThird.lowerThird = LowerThird{"Anna", "Reader", std::nullopt};
  struct Case {
    SceneOperation operation;
    Refusal refusal;
  };
  // Many cases are wrong in two ways at once, so the refusal shows which check comes first: a bad
  // value is reported before a missing scene. Layer identities must be unique across all scenes,
  // as P in A and T in B both block a new scene D. A fade has to be finite and longer than zero.
  const std::vector<Case> cases{
      {{Op::AddSceneCase{SceneID("B"), "", "", LayerID("new"), 0}}, Refusal::idInUse},
      {{Op::AddSceneCase{SceneID("D"), "", "", LayerID("P"), 0}}, Refusal::idInUse},
      {{Op::AddSceneCase{SceneID("D"), "", "", LayerID("T"), 0}}, Refusal::idInUse},
      {{Op::RemoveSceneCase{gone}}, Refusal::notFound},
      {{Op::MoveSceneCase{gone, 0}}, Refusal::notFound},
      {{Op::SetGraphicsCase{broken, gone}}, Refusal::invalidValue},
      {{Op::SetGraphicsCase{withLowerThird, gone}}, Refusal::notFound},
      {{Op::SetGraphicsCase{withLowerThird, SceneID("B")}}, Refusal::locked},
      {{Op::SetSoundCase{{SourceID("camera"), true, -0.1}, gone}}, Refusal::invalidValue},
      {{Op::SetSoundCase{{SourceID("camera"), true, nan}, gone}}, Refusal::invalidValue},
      {{Op::SetSoundCase{{SourceID("camera"), true, infinity}, gone}}, Refusal::invalidValue},
      {{Op::SetSoundCase{{SourceID("camera"), true, 0.5}, gone}}, Refusal::notFound},
      {{Op::SetTransitionCase{SceneTransition::fade(0), gone}}, Refusal::invalidValue},
      {{Op::SetTransitionCase{SceneTransition::fade(infinity), gone}}, Refusal::invalidValue},
      {{Op::SetTransitionCase{SceneTransition::fade(nan), gone}}, Refusal::invalidValue},
      {{Op::SetTransitionCase{SceneTransition::cut(), gone}}, Refusal::notFound},
  };
  for (const auto& [operation, expected] : cases) {
    EXPECT_EQ(refusal(state, operation), expected) << StreamBase::encodeJsonText(operation);
  }
}

TEST(SceneListEdits, ALockedGraphicLayerKeepsOnlyItsOwnPart) {
  SceneState state = editor({locked(graphic("T", GraphicKind::lowerThird))});
  GraphicContents contents;
  contents.lowerThird = LowerThird{"Anna", "Reader", std::nullopt};
  // Written straight into the setup, since SetGraphicsCase would be refused for the locked layer,
  // as with scene B in the test before.
  state.setup.scenes.edit([&](std::vector<Scene>& scenes) { scenes[0].graphics = contents; });
  const SceneID a("A");

  GraphicContents otherName = contents;
  otherName.lowerThird->name = "Ben";
  EXPECT_EQ(refusal(state, {Op::SetGraphicsCase{otherName, a}}), Refusal::locked);
  // Taking the lower third away counts as changing it, just as a new name does.
  EXPECT_EQ(refusal(state, {Op::SetGraphicsCase{GraphicContents(), a}}), Refusal::locked);

  // The lower third is left equal and only a countdown is added, which the lock on T does not
  // cover.
  GraphicContents withCountdown = contents;
  withCountdown.countdown = Countdown{CountdownEnd::after(300), std::nullopt, std::nullopt};
  const auto result = done(state, {Op::SetGraphicsCase{withCountdown, a}});
  EXPECT_EQ(result.state.setup.scenes[0].graphics, withCountdown);
  EXPECT_EQ(result.events, (std::vector<SceneEvent>{{SceneEvent::SceneSettingsChanged{a}}}));
  EXPECT_FALSE(result.state.canUndo(sceneA)) << "scene settings are not undone";
  // Equal contents are not a breach of the lock, so the answer is nothingChanged and not locked.
  EXPECT_EQ(refusal(state, {Op::SetGraphicsCase{contents, a}}), Refusal::nothingChanged);
}

TEST(SceneListEdits, SoundEntriesStaySortedWithOnePerSource) {
  const SceneID a("A");
  SceneState state = editor({});
  // The organ is set before the camera, so the expected order can only come from sorting by
  // source.
  state = done(state, {Op::SetSoundCase{{SourceID("organ"), true, std::nullopt}, a}}).state;
  state = done(state, {Op::SetSoundCase{{SourceID("camera"), std::nullopt, 0.0}, a}}).state;
  // A second setting for the organ replaces its entry as a whole instead of adding another. The
  // 2.5 also shows that values above 1 are accepted.
  const auto result = done(state, {Op::SetSoundCase{{SourceID("organ"), false, 2.5}, a}});
  const std::vector<SourceSound> expected{{SourceID("camera"), std::nullopt, 0.0},
                                          {SourceID("organ"), false, 2.5}};
  EXPECT_EQ(result.state.setup.scenes[0].sound, expected);
  EXPECT_EQ(result.events, (std::vector<SceneEvent>{{SceneEvent::SceneSettingsChanged{a}}}));

  // A setting with nothing in it puts the source back to its default.
  const auto cleared =
      done(result.state, {Op::SetSoundCase{{SourceID("organ"), std::nullopt, std::nullopt}, a}});
  // The organ's entry is removed, not kept with two absent fields. The camera's stays, because 0.0
  // is a value and not an absence.
  EXPECT_EQ(cleared.state.setup.scenes[0].sound,
            (std::vector<SourceSound>{{SourceID("camera"), std::nullopt, 0.0}}));
  EXPECT_EQ(refusal(cleared.state,
                    {Op::SetSoundCase{{SourceID("organ"), std::nullopt, std::nullopt}, a}}),
            Refusal::nothingChanged);
}

TEST(SceneListEdits, TransitionsTakeCutsFadesAndNone) {
  const SceneID a("A");
  const SceneState faded =
      done(editor({}), {Op::SetTransitionCase{SceneTransition::fade(0.5), a}}).state;
  EXPECT_EQ(faded.setup.scenes[0].transition, SceneTransition::fade(0.5));
  // A cut is a stored value, distinct from having no transition, which is why both are set in turn
  // over the fade.
  const SceneState cut = done(faded, {Op::SetTransitionCase{SceneTransition::cut(), a}}).state;
  EXPECT_EQ(cut.setup.scenes[0].transition, SceneTransition::cut());
  const auto none = done(cut, {Op::SetTransitionCase{std::nullopt, a}});
  EXPECT_FALSE(none.state.setup.scenes[0].transition);
  EXPECT_EQ(none.events, (std::vector<SceneEvent>{{SceneEvent::SceneSettingsChanged{a}}}));
  EXPECT_EQ(refusal(none.state, {Op::SetTransitionCase{std::nullopt, a}}), Refusal::nothingChanged);
}

}  // namespace
