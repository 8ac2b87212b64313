/*
 * Plays one service through a single CoreState, from the Holding slide at the start to the first
 * scene of the next service. Each block performs an operation at a later second, checks the
 * events, and passes the new state on, so the blocks depend on their order. The builders at the
 * top write out the expected render and mix plans by hand. Draws are listed from back to front,
 * the reverse of the layer lists in a scene.
 */
#include <gtest/gtest.h>

#include "SceneCore/Program/ProgramFixtures.h"

// One service from start to the next service, as the program controller drives it: each step
// performs one operation (or settles a fade) and checks the events, Live and Next, and the
// plans the controller hands to the renderer and the sound engine.
namespace {

using namespace ProgramFixtures;
using Events = std::vector<ProgramEvent>;
using StreamBase::Draw;
using StreamBase::Gain;
using StreamBase::GraphicContent;
using StreamBase::MixPlan;
using StreamBase::PixelRect;
using StreamBase::RenderPlan;
using StreamBase::RenderTarget;

const PixelRect leftHalf{0, 0, 960, 1080};
// The second 960 of the 1920 columns. Together with the left half it fills the canvas without
// overlap, camera on the left and slides on the right.
const PixelRect rightHalf{960, 0, 960, 1080};

// Takes the words from the fixture's front Holding slide layer and places them over the whole
// canvas, so the expected draw follows the fixture's text.
Draw holdingWords() {
  const Layer words = churchShow().holdingSlide.layers[0];
  return Draw{*words.graphic({}, {}),
              {0, 0, 1920, 1080},
              std::nullopt,
              StreamBase::Fit::fit,
              std::nullopt,
              1,
              words.id,
              false};
}

// The revision is part of the source's key. It is 0 until camera B's settings change and 1
// afterwards, which tells the old settings on Live from the new ones in Next.
Draw sermonCamera(std::int64_t revision) {
  return Draw{key("camB", revision), leftHalf, std::nullopt,          StreamBase::Fit::fit,
              std::nullopt,          1,        LayerID("sermon-cam"), false};
}

// Pages count from 0, so page 1 is the second one. The graphic is made at full canvas size and
// then fitted into the right half.
Draw sermonSlide(std::size_t page) {
  return Draw{StreamBase::Graphic(GraphicContent::Picture{sermonPages()[page]}, {1920, 1080}),
              rightHalf,
              std::nullopt,
              StreamBase::Fit::fit,
              std::nullopt,
              1,
              LayerID("sermon-slides"),
              false};
}

// The levels here are what the expected mixes contain when a source is heard: 1 for camera B and
// 0.8 for the microphone.
SoundPage soundPage() {
  SoundPage page;
  page.sources.emplace(SourceID("camB"), SoundPage::Source{SoundPage::Kind::media, true, 1});
  page.sources.emplace(SourceID("mic"), SoundPage::Source{SoundPage::Kind::device, true, 0.8});
  return page;
}

// Both sources are listed even when silent, with a gain of 0. The camera's gain is keyed by
// revision, so the right level under the wrong revision still fails.
MixPlan mix(float camera, std::int64_t cameraRevision, float mic,
            std::optional<MixPlan::Ramp> ramp = std::nullopt) {
  MixPlan plan;
  plan.gains.emplace(key("camB", cameraRevision), Gain(camera));
  plan.gains.emplace(key("mic"), Gain(mic));
  plan.ramp = ramp;
  return plan;
}

// The arguments run draws, fallback, transition, while RenderPlan stores the transition in the
// middle. Draws and fallback have the same type, so swapping them would still compile.
RenderPlan plan(std::vector<Draw> draws, std::vector<Draw> fallback,
                std::optional<StreamBase::Transition> transition = std::nullopt) {
  return RenderPlan{std::move(draws), std::move(transition), std::move(fallback)};
}

// Describes the outgoing side of a fade: the draws and fallback that were up before it, then its
// start and length in seconds.
StreamBase::Transition fadeFrom(std::vector<Draw> draws, std::vector<Draw> fallback, double start,
                                double seconds) {
  return {std::move(draws), std::move(fallback), hostAt(start), seconds};
}

TEST(ProgramServiceScript, OneServiceFromStartToTheNextService) {
  // The words come first and are therefore behind the slide. This is the sermon with the Holding
  // slide in the camera's place, used both as its fallback and as its held picture.
  const std::vector<Draw> heldSermon{holdingWords(), sermonSlide(0)};
  CoreState state = startOf(churchShow());

  SCOPED_TRACE("start");
  EXPECT_EQ(state.renderPlan(RenderTarget::live()), plan({holdingWords()}, {holdingWords()}));
  EXPECT_EQ(state.renderPlan(RenderTarget::next()), RenderPlan{});
  // The microphone is heard although no scene is live; only the camera is silent.
  EXPECT_EQ(state.mixPlan(RenderTarget::live(), soundPage()), mix(0, 0, 0.8f));

  {
    SCOPED_TRACE("sermon in Next");
    const Step step = done(state, putInNext("sermon"), 5);
    EXPECT_EQ(step.events, Events{ProgramEvent::nextChanged()});
    state = step.state;
    EXPECT_EQ(state.next, SceneID("sermon"));
    EXPECT_EQ(state.renderPlan(RenderTarget::next()),
              plan({sermonCamera(0), sermonSlide(0)}, heldSermon));
    // Next is mixed as if it were on air, with the camera at full level, while Live still shows
    // the Holding slide.
    EXPECT_EQ(state.mixPlan(RenderTarget::next(), soundPage()), mix(1, 0, 0.8f));
    EXPECT_EQ(state.renderPlan(RenderTarget::live()), plan({holdingWords()}, {holdingWords()}));
  }
  {
    SCOPED_TRACE("taken with a fade of 2 seconds");
    // The camera counts as on air from the first moment of the fade, not from its end.
    const Step step = done(state, takeFading(2), 10);
    EXPECT_EQ(step.events, (Events{ProgramEvent::liveChanged(2, hostAt(10)),
                                   ProgramEvent::liveDiffersFromSaved(SceneID("sermon"), false),
                                   ProgramEvent::onAir({key("camB")})}));
    state = step.state;
    EXPECT_EQ(state.live.side.composition.scene, SceneID("sermon"));
    EXPECT_EQ(state.next, SceneID("sermon"));
    EXPECT_EQ(state.renderPlan(RenderTarget::live()),
              plan({sermonCamera(0), sermonSlide(0)}, heldSermon,
                   fadeFrom({holdingWords()}, {holdingWords()}, 10, 2)));
    EXPECT_EQ(state.mixPlan(RenderTarget::live(), soundPage()),
              mix(1, 0, 0.8f, MixPlan::Ramp{hostAt(10), 2}));
  }
  {
    SCOPED_TRACE("the fade settles");
    // The fade runs from second 10 for 2 seconds. At 11.9 there is nothing to settle, and exactly
    // 12 already counts as finished.
    EXPECT_EQ(state.settled(hostAt(11.9)), std::nullopt);
    const auto settled = state.settled(hostAt(12));
    ASSERT_TRUE(settled.has_value());
    // The Take already reported the camera, so settling drops the transition and the ramp without
    // any event.
    EXPECT_EQ(settled->events, Events{});
    state = settled->state;
    EXPECT_EQ(state.renderPlan(RenderTarget::live()),
              plan({sermonCamera(0), sermonSlide(0)}, heldSermon));
    EXPECT_EQ(state.mixPlan(RenderTarget::live(), soundPage()), mix(1, 0, 0.8f));
  }
  {
    SCOPED_TRACE("held with a fade of 1 second");
    // The camera is still visible while it fades out, so this step does not report it as off air.
    // The empty set follows when the fade settles at 20 + 1 = 21.
    const Step step = done(state, hold(SceneTransition::fade(1)), 20);
    EXPECT_EQ(step.events,
              (Events{ProgramEvent::liveChanged(1, hostAt(20)), ProgramEvent::holding(true)}));
    state = step.state;
    // The slides stand in front of the scene's Holding slide layer, so they stay up.
    EXPECT_EQ(state.renderPlan(RenderTarget::live()),
              plan(heldSermon, heldSermon,
                   fadeFrom({sermonCamera(0), sermonSlide(0)}, heldSermon, 20, 1)));
    EXPECT_EQ(state.mixPlan(RenderTarget::live(), soundPage()),
              mix(0, 0, 0.8f, MixPlan::Ramp{hostAt(20), 1}));
    const auto settled = state.settled(hostAt(21));
    EXPECT_EQ(settled->events, Events{ProgramEvent::onAir({})});
    state = settled->state;
  }
  {
    SCOPED_TRACE("a music break on the hold");
    // The break silences the microphone as well, taking the mix from 0 and 0.8 to 0 and 0. The
    // picture stays the same, and so no change of Live is reported.
    const Step step = done(state, musicBreak(), 25);
    EXPECT_EQ(step.events, Events{ProgramEvent::musicBreak(true)});
    state = step.state;
    EXPECT_EQ(state.live.musicBreak, Live::MusicBreak{false});
    EXPECT_EQ(state.renderPlan(RenderTarget::live()), plan(heldSermon, heldSermon));
    EXPECT_EQ(state.mixPlan(RenderTarget::live(), soundPage()), mix(0, 0, 0));
    EXPECT_EQ(refusal(state, hold(), 26), Refusal::musicBreakOn);
  }
  {
    SCOPED_TRACE("the camera shown now ends the hold and the break");
    // One operation brings the camera back, ends the hold and ends the break. The ramp restores
    // both gains, 1 and 0.8, over the same second as the picture.
    const Step step = done(state, showNow("sermon-cam", SceneTransition::fade(1)), 30);
    EXPECT_EQ(step.events,
              (Events{ProgramEvent::liveChanged(1, hostAt(30)), ProgramEvent::onAir({key("camB")}),
                      ProgramEvent::holding(false), ProgramEvent::musicBreak(false)}));
    state = step.state;
    EXPECT_EQ(state.live.musicBreak, std::nullopt);
    EXPECT_EQ(state.renderPlan(RenderTarget::live()),
              plan({sermonCamera(0), sermonSlide(0)}, heldSermon,
                   fadeFrom(heldSermon, heldSermon, 30, 1)));
    EXPECT_EQ(state.mixPlan(RenderTarget::live(), soundPage()),
              mix(1, 0, 0.8f, MixPlan::Ramp{hostAt(30), 1}));
    const auto settled = state.settled(hostAt(31));
    EXPECT_EQ(settled->events, Events{});
    state = settled->state;
  }
  {
    SCOPED_TRACE("the next page of the sermon, on Live and in Next");
    // The page belongs to the whole state, so Live and Next turn together, fallbacks included. It
    // goes out as a cut, and Live does not come to differ from the saved scene.
    const Step step = done(state, turnPage(1), 40);
    EXPECT_EQ(step.events, (Events{ProgramEvent::nextChanged(),
                                   ProgramEvent::liveChanged(std::nullopt, hostAt(40))}));
    state = step.state;
    EXPECT_EQ(state.sermonPage, 1);
    EXPECT_EQ(state.renderPlan(RenderTarget::live()),
              plan({sermonCamera(0), sermonSlide(1)}, {holdingWords(), sermonSlide(1)}));
    EXPECT_EQ(state.renderPlan(RenderTarget::next()),
              plan({sermonCamera(0), sermonSlide(1)}, {holdingWords(), sermonSlide(1)}));
  }
  {
    SCOPED_TRACE("camera B's settings change");
    // Next moves to revision 1 at once, while Live keeps drawing and mixing revision 0 so that the
    // picture on air does not change.
    const Step step = done(state, inputChanged("camB"), 45);
    EXPECT_EQ(step.events, (Events{ProgramEvent::nextChanged(),
                                   ProgramEvent::liveDiffersFromSaved(SceneID("sermon"), true)}));
    state = step.state;
    EXPECT_EQ(state.renderPlan(RenderTarget::live()),
              plan({sermonCamera(0), sermonSlide(1)}, {holdingWords(), sermonSlide(1)}));
    EXPECT_EQ(state.renderPlan(RenderTarget::next()),
              plan({sermonCamera(1), sermonSlide(1)}, {holdingWords(), sermonSlide(1)}));
    EXPECT_EQ(state.mixPlan(RenderTarget::live(), soundPage()), mix(1, 0, 0.8f));
    EXPECT_EQ(state.mixPlan(RenderTarget::next(), soundPage()), mix(1, 1, 0.8f));
  }
  {
    SCOPED_TRACE("camera B is removed");
    // Unlike a change of settings, a removal reaches Live immediately, as a cut. The camera was
    // the only picture, so the holding words take its place behind the slide, and its gain drops
    // to 0.
    const Step step = done(state, inputRemoved("camB"), 50);
    EXPECT_EQ(step.events, (Events{ProgramEvent::liveChanged(std::nullopt, hostAt(50)),
                                   ProgramEvent::onAir({})}));
    state = step.state;
    const std::vector<Draw> covered{holdingWords(), sermonSlide(1)};
    EXPECT_EQ(state.renderPlan(RenderTarget::live()), plan(covered, covered));
    EXPECT_EQ(state.renderPlan(RenderTarget::next()), plan(covered, covered));
    EXPECT_EQ(state.mixPlan(RenderTarget::live(), soundPage()), mix(0, 0, 0.8f));
    EXPECT_TRUE(state.liveDiffersFromSaved());
  }
  {
    SCOPED_TRACE("the next service starts");
    // A copy to compare with afterwards: starting the next service must leave what is on air
    // untouched.
    const Live before = state.live;
    const Step step = done(state, ProgramOperation{ProgramOperation::NextServiceCase{}}, 60);
    EXPECT_EQ(step.events, Events{ProgramEvent::nextChanged()});
    state = step.state;
    EXPECT_EQ(state.next, SceneID("worship"));
    EXPECT_EQ(state.live, before);
    // The removed camera and the sermon page carry over into the next service; only Next goes back
    // to worship, the first scene.
    EXPECT_EQ(state.removed, std::set<SourceID>{SourceID("camB")});
    EXPECT_EQ(state.sermonPage, 1);
    const RenderPlan next = state.renderPlan(RenderTarget::next());
    // Stops the test if the count is wrong, because the lines below index the draws. Worship's
    // hidden hold layer gives no draw, leaving the camera behind and the name in front.
    ASSERT_EQ(next.draws.size(), 2u);
    EXPECT_EQ(next.draws[0].source, StreamBase::DrawSource(key("camA")));
    EXPECT_EQ(next.draws[1].layer, LayerID("worship-name"));
  }
}

}  // namespace
