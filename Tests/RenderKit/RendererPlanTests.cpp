#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "RendererTestSupport.h"

namespace {

using RendererTesting::drawOf;
using RendererTesting::Studio;
using RendererTesting::words;
using RenderKit::DrawPriority;
using StreamBase::RenderPlan;
using StreamBase::RenderTarget;

const StreamBase::InputKey one{StreamBase::SourceID("one"), 1};
const StreamBase::InputKey two{StreamBase::SourceID("two"), 1};

// A plan of input pictures, one for each key given, and graphics.
RenderPlan planOf(std::vector<StreamBase::DrawSource> sources) {
  RenderPlan plan;
  double x = 0;
  for (StreamBase::DrawSource& source : sources) {
    plan.draws.push_back(drawOf(std::move(source), {x, 0, 320, 180}));
    x += 320;
  }
  return plan;
}

// What the live target shows now, by the number of pictures drawn and whether it dissolves.
struct Shown {
  std::size_t quads;
  bool over;
};
Shown shown(Studio& studio) {
  studio.renderer.render(RenderTarget::live(), studio.clock.now());
  const auto calls = RendererTesting::callsHere(*studio.backend, DrawPriority::live);
  return {calls.back().quads, calls.back().over};
}

struct RendererPlans : testing::Test {
  RendererPlans() {
    RendererTesting::deliverPicture(studio, one);
    RendererTesting::deliverPicture(studio, two);
  }
  Studio studio;
};

TEST_F(RendererPlans, ACutWhoseGraphicsAreReadyIsShownBeforeHandingItOverReturns) {
  studio.renderer.setPlan(planOf({one, two}), RenderTarget::live());
  EXPECT_EQ(shown(studio).quads, 2u);
}

TEST_F(RendererPlans, ACutWaitsForItsGraphicsAtMostTheLongestCutWait) {
  studio.drawer->hold();
  const auto handed = std::chrono::steady_clock::now();
  studio.renderer.setPlan(planOf({one, two, words("late")}), RenderTarget::live());
  EXPECT_EQ(shown(studio).quads, 0u);  // the previous, empty plan
  ASSERT_TRUE(RendererTesting::eventually([&] { return shown(studio).quads == 2; }));
  EXPECT_GE(std::chrono::steady_clock::now() - handed, std::chrono::milliseconds(200));
  // Once drawn, the graphic shows too.
  studio.drawer->release();
  RendererTesting::settleGraphics(studio);
  EXPECT_EQ(shown(studio).quads, 3u);
}

TEST_F(RendererPlans, ACutIsShownOnceItsGraphicsAreDrawn) {
  RenderKit::Renderer::Settings settings = Studio::quiet();
  settings.longestCutWait = 60;  // the deadline plays no part here
  Studio patient(settings);
  RendererTesting::deliverPicture(patient, one);
  patient.drawer->hold();
  patient.renderer.setPlan(planOf({one, words("drawn")}), RenderTarget::live());
  EXPECT_EQ(shown(patient).quads, 0u);
  patient.drawer->release();
  RendererTesting::settleGraphics(patient);
  EXPECT_EQ(shown(patient).quads, 2u);
}

TEST_F(RendererPlans, ATransitionIsShownAtOnceEvenWithoutItsGraphics) {
  studio.drawer->hold();
  RenderPlan take = planOf({one, words("slow")});
  take.transition = StreamBase::Transition{{}, {}, studio.clock.now().advanced(-0.5), 1.0};
  studio.renderer.setPlan(take, RenderTarget::live());
  const Shown now = shown(studio);
  EXPECT_TRUE(now.over);
}

TEST_F(RendererPlans, AnOlderPlanNeverReplacesANewerOne) {
  studio.drawer->hold();
  // A cut with slow graphics, then a ready one that shows at once, then another slow one.
  studio.renderer.setPlan(planOf({one, two, words("first")}), RenderTarget::live());
  studio.renderer.setPlan(planOf({one}), RenderTarget::live());
  EXPECT_EQ(shown(studio).quads, 1u);
  studio.renderer.setPlan(planOf({one, two, one, words("third")}), RenderTarget::live());
  // The first plan's deadline passes before the third's, and must not bring it back.
  bool sawFirst = false;
  ASSERT_TRUE(RendererTesting::eventually([&] {
    const std::size_t quads = shown(studio).quads;
    sawFirst = sawFirst || quads == 2;
    return quads == 3;
  }));
  EXPECT_FALSE(sawFirst);
  // Nor must its graphics, once drawn.
  studio.drawer->release();
  RendererTesting::settleGraphics(studio);
  EXPECT_EQ(shown(studio).quads, 4u);
}

TEST_F(RendererPlans, EachNewKindOfPlanIsDrawnOnceInAdvance) {
  const auto warmed = [this] { return studio.renderer.stats().warmed; };
  // The first Next plan: the plan itself and the middle of the take that would put it on air.
  studio.renderer.setPlan(planOf({one}), RenderTarget::next());
  RendererTesting::settleGraphics(studio);
  EXPECT_EQ(warmed(), 2);
  // The same kind again, elsewhere on the canvas: nothing new to draw.
  RenderPlan moved = planOf({one});
  moved.draws[0].box.x = 100;
  studio.renderer.setPlan(moved, RenderTarget::next());
  RendererTesting::settleGraphics(studio);
  EXPECT_EQ(warmed(), 2);
  // A live cut of that kind has been drawn as Next already; one with two pictures has not.
  studio.renderer.setPlan(planOf({one}), RenderTarget::live());
  studio.renderer.setPlan(planOf({one, two}), RenderTarget::live());
  RendererTesting::settleGraphics(studio);
  EXPECT_EQ(warmed(), 3);
  // Scene previews are never warmed.
  studio.renderer.setPlan(planOf({one, two, one}), RenderTarget::scene(StreamBase::SceneID("s")));
  RendererTesting::settleGraphics(studio);
  EXPECT_EQ(warmed(), 3);

  std::size_t scratch = 0;
  for (const auto& call : studio.backend->calls()) {
    if (call.thread != std::this_thread::get_id()) {
      ++scratch;
      EXPECT_EQ(call.priority, DrawPriority::live);
      EXPECT_EQ(call.width, 1920);
      EXPECT_TRUE(call.grain);
    }
  }
  EXPECT_EQ(scratch, 3u);
}

TEST_F(RendererPlans, NextAndScenePlansAreTakenAtOnce) {
  studio.drawer->hold();
  for (const RenderTarget& target :
       {RenderTarget::next(), RenderTarget::scene(StreamBase::SceneID("s"))}) {
    studio.renderer.setPlan(planOf({one, two, words("slow")}), target);
    studio.renderer.render(target, studio.clock.now());
    EXPECT_EQ(RendererTesting::callsHere(*studio.backend, DrawPriority::preview).back().quads, 2u);
  }
}

}  // namespace
