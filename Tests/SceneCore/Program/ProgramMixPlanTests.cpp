/*
 * Pins the gain a mix plan gives each source of a sound page, and the ramp the plan carries, for
 * Live, Next and a single scene. A test builds a state by chaining operations onto the church
 * show, the last argument of after being the time of the step, then asks that state for a plan
 * with a page from pageOf. gainOf reads one entry back by source and revision together, so a gain
 * filed under the wrong revision fails as well.
 */
#include <gtest/gtest.h>

#include <limits>

#include "SceneCore/Program/ProgramFixtures.h"

namespace {

using namespace ProgramFixtures;
using StreamBase::Gain;
using StreamBase::MixPlan;
using StreamBase::RenderTarget;
using Kind = SoundPage::Kind;

SoundPage pageOf(std::vector<std::pair<std::string, SoundPage::Source>> sources) {
  SoundPage page;
  for (auto& [id, source] : sources) page.sources.emplace(SourceID(id), source);
  return page;
}

// A missing entry fails the test and returns -1, a gain no test here expects, so a source left out
// of the plan cannot pass for one that is present but silent at 0.
float gainOf(const MixPlan& plan, const InputKey& input) {
  const auto found = plan.gains.find(input);
  if (found == plan.gains.end()) {
    ADD_FAILURE() << "no gain for " << input.id.rawValue << " at " << input.revision;
    return -1;
  }
  return found->second.linear;
}

// Live shows the worship scene: camera A is drawn, camera B is not.
CoreState worshipOnAir() {
  return after(after(startOf(churchShow()), putInNext("worship"), 0), cut(), 1);
}

// The switch and the level are settled separately. With the scene switching the organ off and the
// override giving only level 0.3, the switch still comes from the scene, so the gain is 0 and not
// 0.3.
TEST(ProgramMixPlan, TheLiveOverrideWinsOverTheSceneWhichWinsOverThePageFieldByField) {
  struct Case {
    const char* what;
    std::optional<SourceSound> scene;
    std::optional<SourceSound> onAir;
    float gain;
  };
  const SourceID organ("organ");
  const std::vector<Case> cases{
      {"the page alone", {}, {}, 0.8f},
      {"a scene level replaces the page's", SourceSound{organ, {}, 0.5}, {}, 0.5f},
      {"a scene switch off", SourceSound{organ, false, {}}, {}, 0},
      {"an override switches it on again", SourceSound{organ, false, {}},
       SourceSound{organ, true, {}}, 0.8f},
      {"an override level keeps the scene's switch", SourceSound{organ, false, {}},
       SourceSound{organ, {}, 0.3}, 0},
      {"an override level over a scene level", SourceSound{organ, {}, 0.5},
       SourceSound{organ, {}, 0.3}, 0.3f},
  };
  const SoundPage page = pageOf({{"organ", {Kind::device, true, 0.8}}});
  for (const Case& c : cases) {
    SceneSetup show = churchShow();
    if (c.scene) {
      show.scenes.edit([&](auto& scenes) { scenes[0].sound = {*c.scene}; });
    }
    CoreState state = after(after(startOf(show), putInNext("worship"), 0), cut(), 1);
    // The override has to follow the cut, because a take empties the live sound settings.
    if (c.onAir) state = after(state, liveSound(*c.onAir), 2);
    const MixPlan plan = state.mixPlan(RenderTarget::live(), page);
    // Page, scene and override settings for one source end in a single entry.
    EXPECT_EQ(plan.gains.size(), 1u) << c.what;
    EXPECT_EQ(gainOf(plan, key("organ")), c.gain) << c.what;
  }
}

TEST(ProgramMixPlan, MediaIsHeardOnlyWhileItsPictureIsDrawnAndAtTheRevisionDrawn) {
  CoreState state = worshipOnAir();
  // Both cameras change after the take. Camera A is on air and stays at revision 0, while camera B
  // is not and counts as revision 1.
  state = after(state, inputChanged("camA"), 2);
  state = after(state, inputChanged("camB"), 2);
  const SoundPage page = pageOf({{"camA", {Kind::media, true, 1}},
                                 {"camB", {Kind::media, true, 1}},
                                 {"mic", {Kind::device, true, 0.8}}});
  const MixPlan plan = state.mixPlan(RenderTarget::live(), page);
  EXPECT_EQ(plan.gains.size(), 3u);
  EXPECT_EQ(gainOf(plan, key("camA", 0)), 1) << "keyed at the revision its picture is drawn at";
  EXPECT_EQ(gainOf(plan, key("camB", 1)), 0) << "not drawn: the current revision, silent";
  EXPECT_EQ(gainOf(plan, key("mic")), 0.8f);

  // Held, or cleared, the camera is silent and the device is still heard.
  for (const ProgramOperation& hide : {hold(), clear("worship-cam")}) {
    // Each operation starts from the same state, so the clear is not applied on top of the hold.
    const MixPlan hidden = after(state, hide, 3).mixPlan(RenderTarget::live(), page);
    EXPECT_EQ(gainOf(hidden, key("camA", 0)), 0);
    EXPECT_EQ(gainOf(hidden, key("mic")), 0.8f);
  }

  // Beyond the four drawn pictures, or behind a visible Holding slide layer.
  CoreState crowded = state;
  // Of these five the first three and the last are drawn, which leaves out p4 and with it camera
  // A. Only the layers are replaced, so camera A is still keyed at revision 0.
  crowded.live.side.composition.layers = {picture("p1", "s1"), picture("p2", "s2"),
                                          picture("p3", "s3"), picture("p4", "camA"),
                                          picture("p5", "s5")};
  EXPECT_EQ(gainOf(crowded.mixPlan(RenderTarget::live(), page), key("camA", 0)), 0);
  CoreState covered = state;
  covered.live.side.composition.layers = {holding("h"), picture("cam", "camA")};
  EXPECT_EQ(gainOf(covered.mixPlan(RenderTarget::live(), page), key("camA", 0)), 0);
}

TEST(ProgramMixPlan, MusicBedsPlayOnlyWhenASceneOrOverrideSwitchesThemOn) {
  const SoundPage page = pageOf({{"bed", {Kind::musicBed, true, 0.6}}});
  // The page has the bed switched on at 0.6, yet that switch alone does not count for a music bed.
  EXPECT_EQ(gainOf(worshipOnAir().mixPlan(RenderTarget::live(), page), key("bed")), 0);

  SceneSetup show = churchShow();
  show.scenes.edit([](auto& scenes) {
    scenes[0].sound = {SourceSound{SourceID("bed"), true, {}}};
  });
  const CoreState state = after(after(startOf(show), putInNext("worship"), 0), cut(), 1);
  // The scene gives a switch but no level, so the page's 0.6 is used.
  EXPECT_EQ(gainOf(state.mixPlan(RenderTarget::live(), page), key("bed")), 0.6f);
  EXPECT_EQ(gainOf(after(worshipOnAir(), liveSound({SourceID("bed"), true, 0.2}), 2)
                       .mixPlan(RenderTarget::live(), page),
                   key("bed")),
            0.2f);
}

// The level is a double and the gain a float, so the range is judged after the conversion: 1e39 is
// beyond the largest float and 1e-50 becomes zero, and both are silent. There is no cap at 1, as
// 2.5 and 3.4e38 pass through.
TEST(ProgramMixPlan, LevelsThatAreNoFiniteFloatAboveZeroAreSilent) {
  const std::vector<std::pair<double, float>> cases{
      {1e39, 0},
      {-0.5, 0},
      {0, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), 0},
      {1e-50, 0},
      {2.5, 2.5f},
      {3.4e38, 3.4e38f},
  };
  for (const auto& [level, gain] : cases) {
    const SoundPage page = pageOf({{"mic", {Kind::device, true, level}}});
    EXPECT_EQ(gainOf(worshipOnAir().mixPlan(RenderTarget::live(), page), key("mic")), gain)
        << level;
  }
}

TEST(ProgramMixPlan, AMusicBreakSilencesLiveAndKeepsItsRamp) {
  const SoundPage page =
      pageOf({{"mic", {Kind::device, true, 1}}, {"camA", {Kind::media, true, 1}}});
  const CoreState quiet = after(worshipOnAir(), musicBreak(SceneTransition::fade(3)), 5);
  const MixPlan live = quiet.mixPlan(RenderTarget::live(), page);
  EXPECT_EQ(gainOf(live, key("mic")), 0);
  EXPECT_EQ(gainOf(live, key("camA")), 0);
  // The ramp starts when the break began, at 5, and lasts the 3 seconds of its fade.
  EXPECT_EQ(live.ramp, (MixPlan::Ramp{hostAt(5), 3}));

  const CoreState withNext = after(quiet, putInNext("notices"), 6);
  // The break belongs to Live alone: the plan for Next, made while it is still on, has full gains
  // and no ramp.
  const MixPlan next = withNext.mixPlan(RenderTarget::next(), page);
  EXPECT_EQ(gainOf(next, key("mic")), 1);
  EXPECT_EQ(gainOf(next, key("camA")), 1);
  EXPECT_EQ(next.ramp, std::nullopt);
}

TEST(ProgramMixPlan, PlansWithoutACompositionOrPageAreEmpty) {
  const CoreState start = startOf(churchShow());
  const SoundPage page = pageOf({{"mic", {Kind::device, true, 1}}});
  EXPECT_EQ(start.mixPlan(RenderTarget::next(), page), MixPlan::silence);
  EXPECT_EQ(start.mixPlan(RenderTarget::scene(SceneID("gone")), page), MixPlan::silence);

  const CoreState fading = after(after(start, putInNext("worship"), 0), takeFading(2), 1);
  // An empty page gives no gains, but the ramp of the running fade, from 1 for 2 seconds, is still
  // reported.
  const MixPlan empty = fading.mixPlan(RenderTarget::live(), SoundPage{});
  EXPECT_TRUE(empty.gains.empty());
  EXPECT_EQ(empty.ramp, (MixPlan::Ramp{hostAt(1), 2}));

  // A scene preview takes its drawn sources from the scene as saved.
  const SoundPage camera = pageOf({{"camB", {Kind::media, true, 1}}});
  EXPECT_EQ(gainOf(start.mixPlan(RenderTarget::scene(SceneID("sermon")), camera), key("camB")), 1);
}

}  // namespace
