/*
 * Checks how a Renderer divides its passes among previews (the Next target, moving scenes, stills
 * and thumbnails) and what it gives up when it is hot or late. Most tests build a Studio, attach
 * sinks, start it and tick, so frames advance by hand on a fake clock. With previews inline the
 * passes run inside tick() on the test's own thread, so results can be read as soon as it returns.
 * The two tests that involve other threads wait with eventually() instead.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "RendererTestSupport.h"

namespace {

using Platform::ThermalState;
using RendererTesting::Received;
using RendererTesting::Studio;
using RenderKit::DrawPriority;
using StreamBase::RenderTarget;
using StreamBase::SceneID;

RenderTarget scene(const char* name) { return RenderTarget::scene(SceneID(name)); }

TEST(RendererPreviews, EachShedLevelDrawsItsShareOfThePreviews) {
  struct Case {
    ThermalState heat;  // sets the level: 0, 1 or 2
    std::int64_t nextFrames;
    std::int64_t nextSkipped;
    std::int64_t movingFrames;
    std::int64_t stills;
    std::int64_t thumbnails;
  };
  // In 1000 ticks three stills due every 90 frames come up 12 times each, 36 in all. Every 360
  // frames gives 3 each, 9 in all. At the last level four scenes share the 900-frame interval and
  // come up twice each, 8 in all.
  for (const Case c : {
           // Stills every 90 frames, two thumbnails on the first passes.
           Case{ThermalState::nominal, 1000, 0, 1000, 36, 2},
           // Moving previews every other pass, stills every 360 frames, thumbnails on passes
           // 0 and 30 only.
           Case{ThermalState::serious, 1000, 0, 500, 9, 2},
           // Next every other pass, the moving preview joins the stills, due every 900 frames.
           Case{ThermalState::critical, 500, 500, 0, 8, 2},
       }) {
    SCOPED_TRACE(static_cast<int>(c.heat));
    Studio studio;
    studio.renderer.setHeat(c.heat);
    Received next;
    Received moving;
    Received stills;
    studio.renderer.attach(RenderTarget::next(), 0, next.sink());
    studio.renderer.attach(scene("moving"), 0, moving.sink());
    studio.renderer.setMoving(true, scene("moving"));
    for (const char* name : {"a", "b", "c"}) studio.renderer.attach(scene(name), 0, stills.sink());
    // A scene with a plan but no sink: the expected still counts leave no room for it, so it must
    // not be drawn.
    studio.renderer.setPlan({}, scene("without sinks"));
    studio.start();
    std::atomic<int> pictures{0};
    // Both requests are for the same content, yet two thumbnails are expected: equal requests are
    // not merged.
    for (int k = 0; k < 2; ++k) {
      studio.renderer.content(RendererTesting::words("thumbnail"), std::nullopt, 320, 320, false,
                              [&pictures](Platform::PixelBuffer::Ref pixels) {
                                if (pixels) ++pictures;
                              });
    }
    studio.tick(1000);

    const RenderKit::RenderStats stats = studio.renderer.stats();
    EXPECT_EQ(stats.nextFrames, c.nextFrames);
    EXPECT_EQ(stats.nextSkipped, c.nextSkipped);
    EXPECT_EQ(stats.movingFrames, c.movingFrames);
    EXPECT_EQ(stats.stills, c.stills);
    EXPECT_EQ(stats.thumbnails, c.thumbnails);
    EXPECT_EQ(pictures, 2);
    EXPECT_EQ(static_cast<std::int64_t>(next.all().size()), c.nextFrames);
    // At the critical level the moving scene's pictures count as stills but still reach its own
    // sink, so the sums are compared.
    EXPECT_EQ(static_cast<std::int64_t>(moving.all().size() + stills.all().size()),
              c.movingFrames + c.stills);
  }
}

TEST(RendererPreviews, AThumbnailTakesThePlaceOfAStillAndWaitsForItsPassWhenShedding) {
  for (const bool shedding : {false, true}) {
    SCOPED_TRACE(shedding);
    Studio studio;
    if (shedding) studio.renderer.setHeat(ThermalState::serious);
    studio.renderer.attach(scene("a"), 0, [](const StreamBase::VideoFrame&) {});
    studio.start();
    studio.tick(5);  // the still is drawn on the first pass
    // tick() raises `next` after the ticker has delivered the frame, so inside the callback `next`
    // is the index of the frame being drawn; -1 means it did not run.
    std::int64_t drawnOn = -1;
    studio.renderer.content(RendererTesting::words("thumbnail"), std::nullopt, 320, 320, false,
                            [&](Platform::PixelBuffer::Ref) { drawnOn = studio.next; });
    studio.tick(40);
    // Frames 0 to 4 have gone by, so the next pass is frame 5. When shedding, the thumbnail waits
    // for frame 30. The still count stays at 1 because its interval reaches past frame 44, the
    // last one ticked.
    EXPECT_EQ(drawnOn, shedding ? 30 : 5);
    EXPECT_EQ(studio.renderer.stats().stills, 1);
  }
}

TEST(RendererPreviews, NoPassFollowsALateTickOrMissedFrames) {
  Studio studio;
  studio.renderer.attach(RenderTarget::next(), 0, [](const StreamBase::VideoFrame&) {});
  studio.start();
  studio.tick();
  // 50 ms is longer than the 33 ms between frames at 30 a second, so frame 1 ends late and gets no
  // preview pass.
  studio.backend->seconds = 0.05;
  studio.tick();
  studio.backend->seconds = 0.002;
  // Frames 2 to 4 are missed, so frame 5 gets no pass although its own drawing is quick. Next is
  // drawn on frames 0 and 6 and skipped on 1 and 5: the counter goes up per tick without a pass,
  // not per missed frame.
  studio.skipTo(5);
  studio.tick();
  studio.tick();
  const RenderKit::RenderStats stats = studio.renderer.stats();
  EXPECT_EQ(stats.nextFrames, 2);
  EXPECT_EQ(stats.nextSkipped, 2);
}

TEST(RendererPreviews, PreviewsAreDrawnAtTheirWidthWithoutGrainAndLiveWithIt) {
  struct Case {
    std::int64_t width;
    StreamBase::CanvasSize canvas;
    std::int64_t drawnWidth;
    std::int64_t drawnHeight;
  };
  // Widths are held between 16 and the canvas width, and the height follows the canvas shape. On
  // the 1920 by 60 canvas a width of 20 gives 20 * 60 / 1920 = 0.625 rows, which is raised to 2.
  for (const Case c :
       {Case{480, StreamBase::CanvasSize::hd, 480, 270}, Case{5, StreamBase::CanvasSize::hd, 16, 9},
        Case{10000, StreamBase::CanvasSize::hd, 1920, 1080},
        Case{20, StreamBase::CanvasSize(1920, 60), 20, 2}}) {
    SCOPED_TRACE(c.width);
    Studio studio(Studio::quiet(), c.canvas);
    studio.renderer.setWidth(c.width, RenderTarget::next());
    const StreamBase::VideoFrame frame =
        studio.renderer.render(RenderTarget::next(), studio.clock.now());
    EXPECT_EQ(frame.width(), c.drawnWidth);
    EXPECT_EQ(frame.height(), c.drawnHeight);
    EXPECT_EQ(frame.pixels->format(), Platform::PixelFormat::bgra);
  }

  Studio studio;
  studio.renderer.attach(RenderTarget::next(), 0, [](const StreamBase::VideoFrame&) {});
  studio.renderer.attach(scene("a"), 0, [](const StreamBase::VideoFrame&) {});
  studio.start();
  studio.tick(2);
  const auto previews = RendererTesting::callsHere(*studio.backend, DrawPriority::preview);
  ASSERT_EQ(previews.size(), 3u);  // Next twice, the scene once
  EXPECT_EQ(previews[0].width, 960);
  EXPECT_EQ(previews[0].height, 540);
  // The first pass draws Next before the scene, so index 1 is the still at the default scene
  // width.
  EXPECT_EQ(previews[1].width, 480);
  EXPECT_EQ(previews[1].height, 270);
  for (const auto& call : previews) EXPECT_FALSE(call.grain);
  const auto live = RendererTesting::callsHere(*studio.backend, DrawPriority::live);
  ASSERT_EQ(live.size(), 2u);
  EXPECT_TRUE(live[0].grain);
  EXPECT_EQ(live[0].width, 1920);
}

TEST(RendererPreviews, APreviewNeverDrawnShowsASmallBlankPicture) {
  Studio studio;
  studio.backend->fails = true;
  const StreamBase::VideoFrame frame = studio.renderer.render(scene("a"), studio.frameTime(2));
  EXPECT_EQ(frame.width(), 16);
  EXPECT_EQ(frame.height(), 9);
  EXPECT_EQ(frame.time, studio.frameTime(2).advanced(-0.1));
  studio.backend->fails = false;
  const StreamBase::VideoFrame drawn = studio.renderer.render(scene("a"), studio.frameTime(3));
  studio.backend->fails = true;
  // After one success, a failed draw gives back the last drawn picture, the very same buffer, and
  // no longer the blank one.
  EXPECT_EQ(studio.renderer.render(scene("a"), studio.frameTime(4)).pixels, drawn.pixels);
}

TEST(RendererPreviews, OperationsThatDoNotApplyToATargetChangeNothing) {
  Studio studio;
  studio.renderer.setMoving(true, RenderTarget::next());
  studio.renderer.forget(RenderTarget::live());
  studio.renderer.forget(RenderTarget::next());
  studio.renderer.setWidth(100, RenderTarget::live());
  studio.renderer.attach(RenderTarget::next(), 0, [](const StreamBase::VideoFrame&) {});
  Received live;
  studio.renderer.attach(RenderTarget::live(), 0, live.sink());
  studio.start();
  studio.tick(4);
  const RenderKit::RenderStats stats = studio.renderer.stats();
  EXPECT_EQ(stats.nextFrames, 4);
  EXPECT_EQ(stats.movingFrames, 0);
  EXPECT_EQ(live.all().size(), 4u);
  EXPECT_EQ(live.all().back().width(), 1920);
}

TEST(RendererPreviews, AForgottenSceneIsNoLongerDrawn) {
  Studio studio;
  Received received;
  studio.renderer.attach(scene("a"), 0, received.sink());
  studio.start();
  studio.tick();
  studio.renderer.forget(scene("a"));
  studio.renderer.setPlan({}, scene("a"));  // a new target, without the old one's sinks
  // 100 ticks go past the 90-frame still interval, so a sink that outlived forget() would get a
  // second picture here.
  studio.tick(100);
  EXPECT_EQ(received.all().size(), 1u);
  EXPECT_EQ(studio.renderer.stats().stills, 1);
}

TEST(RendererPreviews, ThumbnailsOfAStoppedRendererAreDrawnAtOnceElsewhere) {
  Studio studio;
  const StreamBase::InputKey camera{StreamBase::SourceID("camera"), 1};
  RendererTesting::deliverPicture(studio, camera, 1280, 720);

  std::mutex lock;
  std::vector<std::pair<std::thread::id, Platform::PixelBuffer::Ref>> answers;
  const auto done = [&](Platform::PixelBuffer::Ref pixels) {
    const std::lock_guard guard(lock);
    answers.emplace_back(std::this_thread::get_id(), std::move(pixels));
  };
  studio.renderer.content(camera, std::nullopt, 320, 320, false, done);
  studio.renderer.content(StreamBase::InputKey{StreamBase::SourceID("unknown"), 1}, std::nullopt,
                          320, 320, false, done);
  ASSERT_TRUE(RendererTesting::eventually([&] {
    const std::lock_guard guard(lock);
    return answers.size() == 2;
  }));
  EXPECT_NE(answers[0].first, std::this_thread::get_id());
  ASSERT_TRUE(answers[0].second);
  EXPECT_EQ(answers[0].second->width(), 320);
  EXPECT_EQ(answers[0].second->height(), 180);
  EXPECT_EQ(answers[0].second->format(), Platform::PixelFormat::bgra);
  // An unknown input is still answered, with a null picture. The thumbnail count stays 0 because
  // neither request was served by a pass.
  EXPECT_FALSE(answers[1].second);
  EXPECT_EQ(studio.renderer.stats().thumbnails, 0);

  // This call returns the picture directly. 100 * 720 / 1280 is 56.25, so the height is 56.
  const Platform::PixelBuffer::Ref now =
      studio.renderer.renderContent(camera, std::nullopt, 100, 100, false);
  ASSERT_TRUE(now);
  EXPECT_EQ(now->width(), 100);
  EXPECT_EQ(now->height(), 56);
}

TEST(RendererPreviews, PreviewsRunOnTheirOwnThreadUnlessInline) {
  Studio studio;
  std::atomic<int> count{0};
  std::atomic<bool> elsewhere{true};
  const std::thread::id here = std::this_thread::get_id();
  studio.renderer.attach(RenderTarget::next(), 0, [&](const StreamBase::VideoFrame&) {
    if (std::this_thread::get_id() == here) elsewhere = false;
    ++count;
  });
  // A tick that finds the last pass still running asks for none, and counts a skipped picture.
  const auto passes = [&](int total) {
    while (count < total) {
      const int before = count;
      const std::int64_t skipped = studio.renderer.stats().nextSkipped;
      studio.tick();
      // A failed ASSERT leaves this lambda, not the test around it.
      ASSERT_TRUE(RendererTesting::eventually(
          [&] { return count > before || studio.renderer.stats().nextSkipped > skipped; }));
    }
  };
  studio.start(false);
  passes(2);
  // Starting the running renderer again leaves its previews where they are drawn.
  studio.renderer.start(true);
  passes(3);
  EXPECT_TRUE(elsewhere);
  studio.renderer.stop();
  // Stopped and started again with previews inline: the old thread has gone, none is needed.
  studio.start(true);
  studio.tick();
  EXPECT_FALSE(elsewhere);
  EXPECT_EQ(count, 4);
}

}  // namespace
