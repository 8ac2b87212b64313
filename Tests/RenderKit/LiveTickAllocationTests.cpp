#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

#include "RenderKit/Drawing/CpuBackend.h"
#include "RendererTestSupport.h"
#include "Support/Allocations/ThreadAllocations.h"

namespace {

using RendererTesting::drawOf;
using RendererTesting::Studio;
using StreamBase::RenderTarget;
using TestSupport::ThreadAllocations;

// The live tick runs on a real-time thread: once the pictures it cycles through exist, drawing,
// delivering (to sinks at once and held back), redelivering missed frames, counting and asking
// for a preview pass take no memory and give none back — with the fake backend, which shows the
// renderer's own share, and with the processor backend, which draws the pictures for real.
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

    const ThreadAllocations before = ThreadAllocations::current();
    studio.tick(100);
    studio.skipTo(studio.next + 20);
    studio.tick(100);
    const ThreadAllocations during = ThreadAllocations::current().since(before);
    EXPECT_EQ(during.allocations, 0);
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

}  // namespace
