#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>

#include "RenderKit/Drawing/CpuBackend.h"
#include "RendererTestSupport.h"
#include "Support/Allocations/ThreadAllocations.h"

namespace {

using RendererTesting::drawOf;
using RendererTesting::Studio;
using StreamBase::RenderTarget;
using TestSupport::ThreadAllocations;

// What the ticks take and give back on the render thread (the test's own, with the manual
// ticker): `first` ticks, `missed` frames skipped, then `then` ticks.
ThreadAllocations ticking(Studio& studio, int first, int missed, int then) {
  const ThreadAllocations before = ThreadAllocations::current();
  studio.tick(first);
  studio.skipTo(studio.next + missed);
  studio.tick(then);
  return ThreadAllocations::current().since(before);
}

// The live tick runs on a real-time thread: once running, drawing, delivering (to sinks at once
// and held back), redelivering missed frames, counting and asking for a preview pass take no
// memory and give none back — with the fake backend, which shows the renderer's own share, and
// with the processor backend, which draws the pictures for real. The one allocation allowed is
// the picture pool growing towards its limit: how many pictures are out at once depends on how
// long the preview thread and the held-back sink keep theirs, so a slow machine may need one
// more picture late.
TEST(LiveTick, AllocatesNothingOnceRunning) {
  for (const bool drawing : {false, true}) {
    SCOPED_TRACE(drawing ? "processor backend" : "fake backend");
    Studio studio(Studio::quiet(), StreamBase::CanvasSize::hd,
                  drawing ? std::make_shared<RenderKit::CpuBackend>() : nullptr);
    studio.backend->recording = false;
    const StreamBase::InputKey camera{StreamBase::SourceID("camera"), 1};
    const StreamBase::InputKey slides{StreamBase::SourceID("slides"), 1};
    RendererTesting::deliverPicture(studio, camera, 1920, 1080);
    RendererTesting::deliverPicture(studio, slides, 1280, 720);
    StreamBase::RenderPlan plan;
    plan.draws = {drawOf(camera, {0, 0, 1920, 1080}), drawOf(slides, {1240, 60, 640, 360}),
                  drawOf(RendererTesting::words("Welcome"), {480, 880, 960, 160})};
    plan.draws.back().layer = StreamBase::LayerID("lower third");
    studio.renderer.setPlan(plan, RenderTarget::live());
    RendererTesting::settleGraphics(studio);

    std::atomic<std::int64_t> now{0};
    std::atomic<std::int64_t> later{0};
    StreamBase::VideoFrame kept{nullptr, {}};
    studio.renderer.attach(RenderTarget::live(), 0, [&](const StreamBase::VideoFrame&) { ++now; });
    studio.renderer.attach(RenderTarget::live(), 0.5, [&](const StreamBase::VideoFrame& frame) {
      kept = frame;
      ++later;
    });
    // Previews are asked for on the render thread and drawn on their own.
    studio.renderer.attach(RenderTarget::next(), 0, [](const StreamBase::VideoFrame&) {});
    studio.start(false);
    studio.tick(100);
    // Missed frames raise the shed level, which is logged once; later misses keep it there.
    studio.skipTo(110);
    studio.tick(100);

    // The count sees allocations at all.
    const ThreadAllocations unused = ThreadAllocations::current();
    ::operator delete(::operator new(16));
    ASSERT_EQ(ThreadAllocations::current().since(unused).allocations, 1);

    const ThreadAllocations during = ticking(studio, 100, 20, 100);
    EXPECT_EQ(during.unbounded(), 0);
    EXPECT_EQ(during.releases, 0);

    const RenderKit::RenderStats stats = studio.renderer.stats();
    EXPECT_EQ(stats.frames, 430);
    EXPECT_EQ(stats.poolEmpty, 0);
    EXPECT_EQ(stats.repeated, 30);
    EXPECT_EQ(stats.shedLevel, 1);
    EXPECT_EQ(now, 400 + 30);
    EXPECT_GT(later, 0);
    if (!drawing) {
      // The ticks measured drew the whole plan, its graphic included.
      studio.backend->recording = true;
      studio.tick();
      const auto live = RendererTesting::callsHere(*studio.backend, RenderKit::DrawPriority::live);
      ASSERT_EQ(live.size(), 1u);
      EXPECT_EQ(live[0].quads, 3u);
    }
  }
}

// A countdown on air for several seconds shows a new number every second, and fades into it
// over the last quarter of the second before: each number is drawn ahead on the graphics queue
// at the render thread's request, which the render thread hands over without allocating. With
// a change of the shed level among the ticks, the ticks take no memory (but for the picture
// pool's growth, as above) and give none back once running, and the real-time sections would
// have stopped the test had they done so.
TEST(LiveTick, ACountdownOnAirAndAShedLevelChangeAllocateNothing) {
  for (const bool drawing : {false, true}) {
    SCOPED_TRACE(drawing ? "processor backend" : "fake backend");
    const StreamBase::CanvasSize canvas =
        drawing ? StreamBase::CanvasSize(640, 360) : StreamBase::CanvasSize::hd;
    Studio studio(Studio::quiet(), canvas,
                  drawing ? std::make_shared<RenderKit::CpuBackend>() : nullptr);
    studio.backend->recording = false;
    // The countdown ends 20 s after the first frame; its variant is the seconds left.
    const Platform::MediaTime finish = studio.frameTime(600);
    studio.drawer->setLooks(
        [finish](const StreamBase::Graphic&, const StreamBase::FrameTime& time) {
          const double left = finish.seconds(time.stamp);
          const auto number = static_cast<std::int64_t>(std::ceil(left));
          const double into = static_cast<double>(number) - left;  // 0 … 1 through the second
          std::optional<StreamBase::GraphicLook::Over> over;
          if (into > 0.75) over = StreamBase::GraphicLook::Over{number - 1, (into - 0.75) * 4};
          return StreamBase::GraphicLook{number, over};
        });
    const StreamBase::Graphic countdown(
        StreamBase::GraphicContent::Countdown{Platform::Date{700'000'000}, 20, std::nullopt,
                                              std::nullopt},
        StreamBase::PixelSize{480, 270});
    StreamBase::RenderPlan plan;
    const auto width = static_cast<double>(canvas.width);
    const auto height = static_cast<double>(canvas.height);
    plan.draws = {drawOf(countdown, {width / 4, height / 4, width / 2, height / 2})};
    plan.draws.back().layer = StreamBase::LayerID("countdown");
    studio.renderer.setPlan(plan, RenderTarget::live());
    RendererTesting::settleGraphics(studio);

    std::atomic<std::int64_t> shown{0};
    studio.renderer.attach(RenderTarget::live(), 0,
                           [&](const StreamBase::VideoFrame&) { ++shown; });
    studio.renderer.attach(RenderTarget::live(), 0.3,
                           [&](const StreamBase::VideoFrame&) { ++shown; });
    studio.renderer.attach(RenderTarget::next(), 0, [](const StreamBase::VideoFrame&) {});
    studio.start(false);
    studio.tick(60);

    // Missed frames raise the shed level, which the render thread has logged for it.
    const ThreadAllocations during = ticking(studio, 90, 10, 150);
    EXPECT_EQ(during.unbounded(), 0);
    EXPECT_EQ(during.releases, 0);

    const RenderKit::RenderStats stats = studio.renderer.stats();
    EXPECT_EQ(stats.frames, 310);
    EXPECT_EQ(stats.shedLevel, 1);
    EXPECT_GT(shown, 0);
    // The numbers are drawn as they come on air; a render thread that outruns the graphics
    // queue (as these ticks do) shows the newest number drawn meanwhile and asks again at its
    // next frame. Each poll here ticks once and gives the graphics a moment, until the number
    // on air and the next one are drawn.
    const auto drawn = [&studio] {
      std::set<std::int64_t> variants;
      for (const auto& each : studio.drawer->drawings()) variants.insert(each.variant);
      return variants;
    };
    const auto numberAt = [&](std::int64_t frame) {
      const Platform::MediaTime stamp = studio.frameTime(frame).advanced(-0.1);
      return static_cast<std::int64_t>(std::ceil(finish.seconds(stamp)));
    };
    EXPECT_TRUE(RendererTesting::eventually([&] {
      studio.tick();
      const std::int64_t now = numberAt(studio.next - 1);
      return RendererTesting::eventually(
          [&] {
            const std::set<std::int64_t> variants = drawn();
            return variants.contains(now) && variants.contains(now - 1);
          },
          std::chrono::seconds(1));
    })) << ::testing::PrintToString(drawn());
    EXPECT_GE(drawn().size(), 3u);
  }
}

// A lower third on air leaves the graphic cache while the live picture still shows it: the plan
// moves on to another lower third of the same layer, the layer keeps showing the first while
// the second is drawn, and storing the second evicts the first from a cache that holds one.
// The live tick that then lets go of the first frees nothing (its real-time section would end
// the test program); the cache lets it go at a later drawing, off the render thread.
TEST(LiveTick, AGraphicEvictedWhileOnAirIsNotFreedByTheTick) {
  RenderKit::Renderer::Settings settings = Studio::quiet();
  // One 960 × 160 lower third and the small settling graphics, not two lower thirds.
  settings.graphicBytes = 960 * 160 * 4 + 65536;
  Studio studio(settings);
  studio.backend->recording = false;
  const auto planOf = [](const std::string& name) {
    StreamBase::RenderPlan plan;
    plan.draws = {drawOf(RendererTesting::words(name), {480, 880, 960, 160})};
    plan.draws.back().layer = StreamBase::LayerID("lower third");
    return plan;
  };
  const auto pictureOf = [&studio](const std::string& name) {
    const auto drawings = studio.drawer->drawings();
    const auto pictures = studio.drawer->pictures();
    // The newest: a drawing asked for twice meanwhile replaces the first in the cache.
    for (std::size_t n = drawings.size(); n-- > 0;) {
      if (drawings[n].name == name) return pictures[n];
    }
    return std::weak_ptr<Platform::PixelBuffer>();
  };
  studio.renderer.setPlan(planOf("Welcome"), RenderTarget::live());
  // The live plan's graphic is drawn on a hop of its own, which may come after the settling.
  RendererTesting::settleGraphics(studio);
  ASSERT_TRUE(
      RendererTesting::eventually([&pictureOf] { return !pictureOf("Welcome").expired(); }));
  const std::weak_ptr<Platform::PixelBuffer> welcome = pictureOf("Welcome");
  studio.start(false);
  studio.tick(10);

  // The cut to the new lower third waits for its drawing, which evicts the one on air while
  // the layer still shows it.
  studio.renderer.setPlan(planOf("Farewell"), RenderTarget::live());
  // The live plan's graphic is drawn on a hop of its own, which may come after the settling.
  RendererTesting::settleGraphics(studio);
  ASSERT_TRUE(
      RendererTesting::eventually([&pictureOf] { return !pictureOf("Farewell").expired(); }));
  // The layer on air and the cache both hold the first lower third before the ticks.
  EXPECT_GE(welcome.use_count(), 2);

  const ThreadAllocations before = ThreadAllocations::current();
  studio.tick(20);
  EXPECT_EQ(ThreadAllocations::current().since(before).releases, 0);
  // The ticks have let go of it; a later drawing lets the cache's last reference go. (One may
  // already have come during the ticks: the settling's drawings can lag behind it.)
  RendererTesting::settleGraphics(studio);
  EXPECT_TRUE(RendererTesting::eventually([&welcome] { return welcome.expired(); }));
}

// A still on air is replaced (a deck turned to its next page) while the live picture still
// shows it: the next tick draws the new page and lets go of the old, which frees nothing (its
// real-time section would end the test program). The renderer frees the old page itself at its
// next report of an input, off the render thread.
TEST(LiveTick, AStillReplacedWhileOnAirIsNotFreedByTheTick) {
  Studio studio(Studio::quiet());
  studio.backend->recording = false;
  const StreamBase::InputKey deck{StreamBase::SourceID("deck"), 1};
  const auto page = [&studio] {
    return StreamBase::VideoFrame{
        RenderKit::PixelBuffers::make(1280, 720, Platform::PixelFormat::bgra), studio.clock.now()};
  };
  std::weak_ptr<Platform::PixelBuffer> first;
  {
    const StreamBase::VideoFrame shown = page();
    first = shown.pixels;
    studio.renderer.still(shown, deck);
  }
  StreamBase::RenderPlan plan;
  plan.draws = {drawOf(deck, {0, 0, 1920, 1080})};
  studio.renderer.setPlan(plan, RenderTarget::live());
  studio.start(false);
  studio.tick(10);

  studio.renderer.still(page(), deck);
  ASSERT_FALSE(first.expired()) << "the live picture still shows the first page";
  const ThreadAllocations before = ThreadAllocations::current();
  studio.tick(10);
  EXPECT_EQ(ThreadAllocations::current().since(before).releases, 0);
  EXPECT_FALSE(first.expired());
  RendererTesting::deliverPicture(studio, {StreamBase::SourceID("camera"), 1});
  EXPECT_TRUE(first.expired());
}

}  // namespace
