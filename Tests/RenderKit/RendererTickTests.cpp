/*
 * Checks what the Renderer does on a tick: drawing, repeating and delaying live pictures, counting
 * lateness, shedding previews, asking for real-time scheduling and logging. Most tests drive a
 * Studio frame by frame: tick() sets the fake clock, the manual ticker runs the renderer on the
 * calling thread, and sinks have their pictures when tick() returns. Tests that read the log close
 * the Studio in an inner block first, so that its lines are written by then. The last test swaps
 * in a backend that blocks, to keep one draw in progress on another thread while ticks run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "RendererTestSupport.h"
#include "Support/LogCapture.h"

namespace {

using Platform::MediaTime;
using RendererTesting::markOf;
using RendererTesting::Received;
using RendererTesting::Studio;
using StreamBase::RenderTarget;

// Keeps the RenderKit category alone, so lines logged by other parts of the process cannot upset
// the comparisons.
std::vector<std::string> messages(const TestSupport::LogCapture& capture) {
  std::vector<std::string> texts;
  for (const Platform::LogRecord& record : capture.records()) {
    if (record.category == "RenderKit") texts.push_back(record.message);
  }
  return texts;
}

TEST(RendererTick, MissedFramesGetTheLastLivePictureAgainEachWithItsOwnStamp) {
  Studio studio;
  Received received;
  studio.renderer.attach(RenderTarget::live(), 0, received.sink());
  studio.start();
  // Draws frames 0 and 1; skipping to 201 then misses frames 2 to 200.
  studio.tick(2);
  // 199 frames were missed: only the newest 150 of them get the last picture again.
  studio.skipTo(201);
  studio.tick();

  const std::vector<StreamBase::VideoFrame> frames = received.all();
  ASSERT_EQ(frames.size(), 2u + 150u + 1u);
  // The 150 redelivered frames are 51 to 200. They share the buffer of frame 1, and the stamps
  // alone tell them apart.
  for (std::int64_t k = 0; k < 150; ++k) {
    const StreamBase::VideoFrame& again = frames[static_cast<std::size_t>(2 + k)];
    EXPECT_EQ(again.pixels, frames[1].pixels);
    EXPECT_EQ(again.time, studio.frameTime(51 + k).advanced(-0.1)) << k;
  }
  EXPECT_NE(markOf(frames.back()), markOf(frames[1]));
  EXPECT_EQ(frames.back().time, studio.frameTime(201).advanced(-0.1));

  const RenderKit::RenderStats stats = studio.renderer.stats();
  // 2 drawn, 199 missed and 1 drawn make 202. The 49 missed frames that were not redelivered count
  // as late and repeated too, while lateOrRepeated takes a frame that is both just once. The
  // window holds the 3 ticks that really ran.
  EXPECT_EQ(stats.frames, 202);
  EXPECT_EQ(stats.late, 199);
  EXPECT_EQ(stats.repeated, 199);
  EXPECT_EQ(stats.lateOrRepeated, 199);
  EXPECT_EQ(stats.window, 3);
}

TEST(RendererTick, MissedFramesBeforeAnyPictureAreCountedButNotRedelivered) {
  Studio studio;
  Received received;
  studio.renderer.attach(RenderTarget::live(), 0, received.sink());
  studio.backend->fails = true;
  studio.start();
  studio.tick();
  studio.skipTo(10);
  studio.tick();
  // Each tick delivers the black picture, as nothing was ever drawn.
  ASSERT_EQ(received.all().size(), 2u);
  EXPECT_EQ(received.all()[0].pixels, received.all()[1].pixels);
  // Black in video range is 16 for luma and 128 for chroma. FakeBackend writes its mark into the
  // first byte even when it fails, so a 16 here shows that the picture of the failed draw was not
  // sent.
  EXPECT_EQ(received.all()[1].pixels->plane(0).data[0], 16);
  EXPECT_EQ(received.all()[1].pixels->plane(1).data[0], 128);
  // Frame 0, the missed frames 1 to 9 and frame 10 make 11. None of them had a new picture, so the
  // same 11 count as repeated.
  EXPECT_EQ(studio.renderer.stats().frames, 11);
  EXPECT_EQ(studio.renderer.stats().repeated, 11);
}

TEST(RendererTick, TheFirstTickAfterAStartSetsTheEpochAndCountsNothingMissed) {
  Studio studio;
  studio.start();
  // The ticker has moved on to 50 before the renderer sees its first tick. Those 50 frames must
  // not count as missed.
  studio.skipTo(50);
  studio.tick();
  EXPECT_EQ(studio.renderer.stats().frames, 1);
  EXPECT_EQ(studio.renderer.nextStamp(), studio.frameTime(51).advanced(-0.1));

  // Starting a running renderer starts nothing new, but the next tick begins a new epoch.
  studio.renderer.start(true);
  studio.skipTo(80);
  studio.tick();
  EXPECT_EQ(studio.renderer.stats().frames, 2);
  EXPECT_EQ(studio.renderer.stats().late, 0);
}

TEST(RendererTick, APictureThatCannotBeDrawnIsTheLastOneAgainWithANewStamp) {
  struct Case {
    const char* cause;
    bool exhaustPool;
    std::int64_t poolEmpty;
  };
  for (const Case c : {Case{"the pool is empty", true, 1}, Case{"the drawing fails", false, 0}}) {
    SCOPED_TRACE(c.cause);
    RenderKit::Renderer::Settings settings = Studio::quiet();
    settings.outputFrames = 2;
    // A delay of 0.1 s adds no frames to the pool, which leaves the 2 output frames and one more.
    settings.longestMonitorDelay = 0.1;  // a pool of 3 pictures
    Studio studio(settings);
    Received received;  // holds every picture it gets
    studio.renderer.attach(RenderTarget::live(), 0, received.sink());
    studio.start();
    // Three ticks use up the pool, since the sink keeps each picture, and the next tick finds it
    // empty. The failing case needs one good picture to repeat.
    studio.tick(c.exhaustPool ? 3 : 1);
    studio.backend->fails = !c.exhaustPool;
    studio.tick();

    std::vector<StreamBase::VideoFrame> frames = received.all();
    const Platform::PixelBuffer::Ref shown = frames.back().pixels;
    EXPECT_EQ(shown, frames[frames.size() - 2].pixels);
    // `next` has already moved past the frame just ticked, hence the minus one. The repeated
    // picture carries the stamp of its own frame, not that of the frame it was drawn for.
    EXPECT_EQ(frames.back().time, studio.frameTime(studio.next - 1).advanced(-0.1));
    RenderKit::RenderStats stats = studio.renderer.stats();
    EXPECT_EQ(stats.repeated, 1);
    EXPECT_EQ(stats.lateOrRepeated, 1);
    EXPECT_EQ(stats.late, 0);
    EXPECT_EQ(stats.poolEmpty, c.poolEmpty);

    // Once pictures come back to the pool and drawing works, pictures are new again.
    {
      // The lock is given up before the next tick, because the sink takes the same mutex on this
      // thread.
      const std::lock_guard guard(received.lock);
      received.frames.clear();
    }
    // This copy holds references to the buffers as well, so clearing the sink's frames alone would
    // not return them to the pool. `shown` keeps its buffer in use, so the next picture cannot
    // land in it and the pointer comparison below means something.
    frames.clear();
    studio.backend->fails = false;
    studio.tick();
    EXPECT_NE(received.all().back().pixels, shown);
    EXPECT_EQ(studio.renderer.stats().repeated, 1);
    EXPECT_EQ(studio.renderer.stats().poolEmpty, c.poolEmpty);
  }
}

TEST(RendererTick, TheProgrammePoolHasRoomForTheLongestMonitorDelay) {
  struct Case {
    std::optional<int> outputFrames;
    double longestMonitorDelay;
    std::int64_t limit;
  };
  // The limit is the output frames (37 by default), the frames a monitor delay holds beyond the
  // first 0.1 s, and one more. For 0.75 s that is 0.65 * 30 = 19.5, rounded up to 20; for 0.1 s
  // nothing; for 0.5 s it is 0.4 * 30 = 12.
  for (const Case c : {Case{std::nullopt, 0.75, 37 + 20 + 1}, Case{std::nullopt, 0.1, 37 + 1},
                       Case{10, 0.5, 10 + 12 + 1}}) {
    SCOPED_TRACE(c.limit);
    RenderKit::Renderer::Settings settings = Studio::quiet();
    settings.outputFrames = c.outputFrames;
    settings.longestMonitorDelay = c.longestMonitorDelay;
    // The small canvas keeps up to 58 held pictures cheap; the pool's limit does not depend on the
    // canvas size.
    Studio studio(settings, StreamBase::CanvasSize(64, 36));
    Received received;  // holds every picture it gets
    studio.renderer.attach(RenderTarget::live(), 0, received.sink());
    studio.start();
    // The sink gives nothing back, so exactly `limit` ticks find a free picture and the one after
    // them does not.
    studio.tick(c.limit);
    EXPECT_EQ(studio.renderer.stats().poolEmpty, 0);
    studio.tick();
    EXPECT_EQ(studio.renderer.stats().poolEmpty, 1);
  }
}

TEST(RendererTick, DelayedSinksGetEachPictureWhenItsTimeHasCome) {
  struct Case {
    double presentAfter;
    std::int64_t lag;  // frames between drawing a picture and sending it
  };
  // Stamps lie 0.1 s before the frame's time, so a delay up to 0.1 s is over when the picture is
  // drawn. Beyond that the lag is the rest in frames: 0.5 s leaves 0.4 s, which is 12 frames at 30
  // a second.
  for (const Case c : {Case{0, 0}, Case{0.1, 0}, Case{0.2, 3}, Case{0.5, 12}, Case{0.7, 18}}) {
    SCOPED_TRACE(c.presentAfter);
    Studio studio;
    std::vector<std::pair<std::int64_t, StreamBase::VideoFrame>> got;  // tick, picture
    std::vector<StreamBase::VideoFrame> drawn;
    studio.renderer.attach(RenderTarget::live(), c.presentAfter,
                           RendererTesting::keeping([&](const StreamBase::VideoFrame& frame) {
                             got.emplace_back(studio.next, frame);
                           }));
    // An undelayed sink on the same target records what was drawn, as the reference for the
    // delayed one.
    studio.renderer.attach(RenderTarget::live(), 0,
                           RendererTesting::keeping([&](const StreamBase::VideoFrame& frame) {
                             drawn.push_back(frame);
                           }));
    studio.start();
    studio.tick(50);
    // The pictures of the last `lag` ticks are still held when the ticking stops.
    ASSERT_EQ(got.size(), static_cast<std::size_t>(50 - c.lag));
    for (std::size_t k = 0; k < got.size(); ++k) {
      // Picture k arrives on tick k + lag: with a lag of 3, picture 0 comes on tick 3, with its
      // buffer and stamp unchanged.
      EXPECT_EQ(got[k].first, static_cast<std::int64_t>(k) + c.lag) << k;
      EXPECT_EQ(got[k].second.pixels, drawn[k].pixels) << k;
      EXPECT_EQ(got[k].second.time, drawn[k].time) << k;
    }
  }
}

TEST(RendererTick, ADelayBeyondTheLongestIsHeldAsTheLongest) {
  Studio studio;
  Received longest;
  Received beyond;
  studio.renderer.attach(RenderTarget::live(), 0.75, longest.sink());
  studio.renderer.attach(RenderTarget::live(), 5, beyond.sink());
  studio.start();
  studio.tick(90);
  // 0.75 s holds pictures back for 20 frames, so about 70 of the 90 arrive. Without this check two
  // empty sinks would pass as equal; a true delay of 5 s would deliver nothing in these 3 seconds.
  ASSERT_GT(longest.all().size(), 60u);
  ASSERT_EQ(beyond.all().size(), longest.all().size());
  for (std::size_t k = 0; k < longest.all().size(); ++k) {
    EXPECT_EQ(beyond.all()[k].time, longest.all()[k].time);
  }
}

TEST(RendererTick, AfterALongGapADelayedSinkGetsOnlyTheNewestDuePicture) {
  Studio studio;
  std::vector<std::pair<std::int64_t, StreamBase::VideoFrame>> got;  // tick, picture
  studio.renderer.attach(RenderTarget::live(), 0.5,
                         RendererTesting::keeping([&](const StreamBase::VideoFrame& frame) {
                           got.emplace_back(studio.next, frame);
                         }));
  studio.start();
  studio.tick(5);  // five pictures held, none due yet
  EXPECT_TRUE(got.empty());
  // 395 frames are missed, of which the newest 150, frames 250 to 399, are delivered again.
  studio.skipTo(400);
  studio.tick();
  // The first redelivery (for frame 250) finds all five held pictures due and sends only the
  // newest of them; later deliveries send one each, from frame 262 on.
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.front().second.time, studio.frameTime(4).advanced(-0.1));
  // A delay of 0.5 s is a lag of 12 frames, so frame 262 sends the picture of frame 250 and frame
  // 400 that of frame 388. That makes 139 pictures after the first one, and the last 12 stay held.
  EXPECT_EQ(got.size(), 1u + (400u - 262u + 1u));
  EXPECT_EQ(got[1].second.time, studio.frameTime(250).advanced(-0.1));
}

TEST(RendererTick, TheFallbackIsNoticedOnceEachWay) {
  TestSupport::LogCapture capture;
  std::vector<bool> notices;
  {
    Studio studio;
    studio.renderer.whenFallbackChanges(
        RendererTesting::keeping([&](bool fell) { notices.push_back(fell); }));
    const StreamBase::InputKey camera{StreamBase::SourceID("camera"), 1};
    StreamBase::RenderPlan plan;
    plan.draws = {RendererTesting::drawOf(camera, {0, 0, 1920, 1080})};
    studio.renderer.setPlan(plan, RenderTarget::live());
    studio.start();
    // Three ticks in the same state, here and below, so that a notice given per tick and not per
    // change would show up as extra entries.
    studio.tick(3);  // the camera has never delivered a picture
    EXPECT_TRUE(studio.renderer.stats().showsFallback);

    auto pixels = RenderKit::PixelBuffers::make(64, 36, Platform::PixelFormat::yuv420VideoRange);
    studio.renderer.video({pixels, studio.clock.now()}, camera);
    studio.tick(3);
    EXPECT_FALSE(studio.renderer.stats().showsFallback);
  }  // the renderer has written its log lines
  EXPECT_EQ(notices, (std::vector<bool>{true, false}));
  std::vector<std::string> lines = messages(capture);
  std::erase_if(lines, [](const std::string& line) { return !line.starts_with("Live "); });
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Live shows its fallback: every picture input of its scene is gone",
                       "Live shows its scene again"}));
}

TEST(RendererTick, LateFramesShedPreviewsAndTimeOnTimeBringsThemBack) {
  TestSupport::LogCapture capture;
  {
    Studio studio;
    studio.start();
    const auto tickLate = [&studio] {
      // FakeBackend adds this to the clock while it draws live. Studio::tick sets the clock
      // outright for the next frame, so one slow frame does not make the following one late.
      studio.backend->seconds = 0.05;  // more than a frame period
      studio.tick();
      studio.backend->seconds = 0.002;
    };
    studio.tick(100);
    tickLate();  // frame 100
    EXPECT_EQ(studio.renderer.stats().shedLevel, 1);
    studio.tick(49);
    tickLate();  // frame 150, within 60 frames of the last late one
    EXPECT_EQ(studio.renderer.stats().shedLevel, 2);
    // Frames 151 to 449 are 299 on time in a row, one short of the 300 that lower the level by one
    // step. Frame 450 completes them, and the count then starts over for the next step.
    studio.tick(299);  // up to frame 449
    EXPECT_EQ(studio.renderer.stats().shedLevel, 2);
    studio.tick();
    EXPECT_EQ(studio.renderer.stats().shedLevel, 1);
    studio.tick(300);
    EXPECT_EQ(studio.renderer.stats().shedLevel, 0);

    const RenderKit::RenderStats stats = studio.renderer.stats();
    EXPECT_EQ(stats.frames, 751);
    EXPECT_EQ(stats.late, 2);
    EXPECT_EQ(stats.lateOrRepeated, 2);
    // The statistics are in milliseconds, while the backend's settings are in seconds: 0.05 reads
    // as 50.
    EXPECT_NEAR(stats.wall.worst, 50, 0.01);
    EXPECT_NEAR(stats.wall.median, 2, 0.01);
    EXPECT_NEAR(stats.gpu.median, 1, 0.01);
  }  // the renderer has written its log lines
  std::vector<std::string> lines = messages(capture);
  std::erase_if(lines, [](const std::string& line) { return !line.starts_with("previews"); });
  EXPECT_EQ(lines,
            (std::vector<std::string>{"previews slowed to level 1", "previews slowed to level 2",
                                      "previews slowed to level 1", "previews slowed to level 0"}));
}

// No tick is needed, and the level falls at once as well, unlike after late frames, where each
// step down takes 300 frames on time.
TEST(RendererTick, TheHeatSetsTheShedLevelAtOnce) {
  Studio studio;
  studio.renderer.setHeat(Platform::ThermalState::critical);
  EXPECT_EQ(studio.renderer.stats().shedLevel, 2);
  studio.renderer.setHeat(Platform::ThermalState::serious);
  EXPECT_EQ(studio.renderer.stats().shedLevel, 1);
  studio.renderer.setHeat(Platform::ThermalState::nominal);
  EXPECT_EQ(studio.renderer.stats().shedLevel, 0);
}

TEST(RendererTick, FadesAreTimedInAWindowOfTheirOwn) {
  Studio studio;
  studio.start();
  studio.tick(10);
  StreamBase::RenderPlan plan;
  plan.transition = StreamBase::Transition{{}, {}, studio.frameTime(10).advanced(0.1), 1.0};
  studio.renderer.setPlan(plan, RenderTarget::live());
  studio.tick(40);  // the fade runs for 30 of them
  const RenderKit::RenderStats stats = studio.renderer.stats();
  // One second spans 30 frame periods and has 29 frame times strictly between its two ends, which
  // is the count expected here.
  EXPECT_EQ(stats.fadeFrames, 29);
  EXPECT_EQ(stats.fadeLateOrRepeated, 0);
  EXPECT_NEAR(stats.fadeWall.median, 2, 0.01);
}

TEST(RendererTick, RefusedRealTimeSchedulingIsLoggedOnceAndAskedForLessAndLessOften) {
  TestSupport::LogCapture capture;
  RenderKit::Renderer::Settings settings = Studio::quiet();
  settings.realTime = true;
  {
    Studio studio(settings);
    studio.start();
    // Taken as waits, the times below put the requests at 0, 1, 3, 7, 15, 31 and 63 s. The 2000
    // ticks end at about 66.6 s, before the next one.
    studio.tick(2000);
    // Asked at 0 s, then after 1, 2, 4, 8, 16 and 32 s.
    EXPECT_EQ(RendererTesting::FakeScheduler::requests, 7);
    EXPECT_FALSE(studio.renderer.stats().realTime);

    // Set after the Studio is built, because its constructor resets the scheduler to refusing with
    // a count of 0.
    RendererTesting::FakeScheduler::answer = 0;
    // The wait stops doubling at 60 s, so the eighth request comes at 123 s, just inside the 3700
    // ticks made by now. Once granted, nothing more is asked until the next start.
    studio.tick(1700);  // the next request is due a minute after the last
    EXPECT_EQ(RendererTesting::FakeScheduler::requests, 8);
    EXPECT_TRUE(studio.renderer.stats().realTime);
    studio.tick(100);
    EXPECT_EQ(RendererTesting::FakeScheduler::requests, 8);

    // Each start asks again at its first tick.
    studio.renderer.start(true);
    studio.tick();
    EXPECT_EQ(RendererTesting::FakeScheduler::requests, 9);
  }  // the renderer has written its log lines
  const std::vector<Platform::LogRecord> records = capture.records();
  std::vector<Platform::LogRecord> lines;
  std::copy_if(records.begin(), records.end(), std::back_inserter(lines),
               [](const Platform::LogRecord& record) {
                 return record.message.find("real-time") != std::string::npos;
               });
  // Seven refusals give one error and the grant gives one notice. The request after the restart is
  // granted again and adds no line.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, Platform::LogLevel::error);
  EXPECT_EQ(lines[0].message,
            "the render thread could not be given real-time scheduling: Operation not permitted");
  EXPECT_EQ(lines[1].level, Platform::LogLevel::notice);
  EXPECT_EQ(lines[1].message, "the render thread has real-time scheduling now");
}

TEST(RendererTick, WithoutRealTimeInTheSettingsNothingIsAskedFor) {
  Studio studio;
  studio.start();
  studio.tick(100);
  EXPECT_EQ(RendererTesting::FakeScheduler::requests, 0);
  EXPECT_FALSE(studio.renderer.stats().realTime);
}

TEST(RendererTick, TheNextStampFollowsTheClockUntilTheFirstTick) {
  Studio studio;
  // A time 4 ms past a frame shows that the stamp comes straight from the clock and is not rounded
  // to a frame.
  studio.clock.set(studio.frameTime(7).advanced(0.004));
  EXPECT_EQ(studio.renderer.nextStamp(), studio.clock.now().advanced(-0.1));
  studio.start();
  studio.tick(3);
  EXPECT_EQ(studio.renderer.nextStamp(), studio.frameTime(3).advanced(-0.1));
}

TEST(RendererTick, ANewRendererReadsZero) {
  Studio studio;
  const RenderKit::RenderStats stats = studio.renderer.stats();
  EXPECT_EQ(stats, RenderKit::RenderStats{});
  // The shed level is part of the statistics even before the renderer has started.
  studio.renderer.setHeat(Platform::ThermalState::serious);
  EXPECT_EQ(studio.renderer.stats().shedLevel, 1);
}

TEST(RendererTick, StatisticsCarryTheFrameStoresCounts) {
  Studio studio;
  const StreamBase::InputKey camera{StreamBase::SourceID("camera"), 1};
  // Made by Platform::PixelBuffer directly, without the colour tags that RenderKit's own
  // PixelBuffers put on, so the picture counts as off colour.
  auto untagged = Platform::PixelBuffer::make(16, 8, Platform::PixelFormat::yuv420VideoRange);
  studio.renderer.video({untagged, studio.clock.now()}, camera);
  const StreamBase::InputKey quiet{StreamBase::SourceID("quiet"), 1};
  studio.renderer.health(StreamBase::InputHealth::receiving(), quiet);
  const RenderKit::RenderStats stats = studio.renderer.stats();
  // Comparing the whole map also shows that `quiet`, which reported its health but sent no
  // picture, gets no entry.
  EXPECT_EQ(stats.offColour, (std::unordered_map<StreamBase::InputKey, int>{{camera, 1}}));
  EXPECT_TRUE(stats.lateArrivals.empty());
}

TEST(RendererTick, RenderingATargetDeliversAndCountsNothing) {
  Studio studio;
  Received received;
  studio.renderer.attach(RenderTarget::next(), 0, received.sink());
  const StreamBase::VideoFrame frame =
      studio.renderer.render(RenderTarget::next(), studio.frameTime(3));
  EXPECT_EQ(frame.time, studio.frameTime(3).advanced(-0.1));
  EXPECT_EQ(frame.width(), 960);
  EXPECT_EQ(frame.height(), 540);
  EXPECT_TRUE(received.all().empty());
  EXPECT_EQ(studio.renderer.stats(), RenderKit::RenderStats{});
}

TEST(RendererTick, DetachingStopsASinkAndUnknownTokensChangeNothing) {
  Studio studio;
  Received kept;
  Received dropped;
  studio.renderer.attach(RenderTarget::live(), 0, kept.sink());
  const RenderKit::Renderer::Token token =
      studio.renderer.attach(RenderTarget::live(), 0, dropped.sink());
  // Ids are counted from 1 in the order of attaching.
  EXPECT_EQ(token.id, 2u);
  studio.start();
  studio.tick();
  studio.renderer.detach(token);
  // A token is an id together with its target: a known id on an unknown target and an unknown id
  // on a known target must both leave the remaining sink alone.
  studio.renderer.detach({token.id, RenderTarget::scene(StreamBase::SceneID("nowhere"))});
  studio.renderer.detach({99, RenderTarget::live()});
  studio.tick(2);
  EXPECT_EQ(kept.all().size(), 3u);
  EXPECT_EQ(dropped.all().size(), 1u);
}

// Holds the next draw it is asked for until the test opens it; every other draw passes.
class GatedBackend final : public RenderKit::DrawBackend {
 public:
  // Leaves the picture untouched and reports 1 ms of GPU time. Clearing closing_ first lets later
  // draws through, and waiting on the condition variable releases the mutex, so they can pass
  // while this one is held.
  std::optional<double> draw(const RenderKit::DrawList&, StreamBase::CanvasSize,
                             Platform::PixelBuffer&, RenderKit::DrawPriority,
                             RenderKit::DrawScratch&) override {
    std::unique_lock lock(mutex_);
    if (closing_) {
      closing_ = false;
      held_ = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return open_; });
    }
    return 0.001;
  }
  void closeNext() {
    const std::lock_guard guard(mutex_);
    closing_ = true;
  }
  // Returns once a draw is inside the gate; call closeNext() and start that draw first, or this
  // blocks.
  void waitUntilHeld() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return held_; });
  }
  // The gate is good for one use: open_ stays true, so a draw caught later would pass straight
  // through.
  void open() {
    const std::lock_guard guard(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool closing_ = false;
  bool held_ = false;
  bool open_ = false;
};

// A draw of the live target asked for from another thread draws with working memory of its
// own: ticks meanwhile neither wait for it nor miss a picture.
TEST(RendererTick, ALiveDrawAskedForElsewhereNeverHoldsUpATick) {
  const auto gate = std::make_shared<GatedBackend>();
  Studio studio(Studio::quiet(), StreamBase::CanvasSize::hd, gate);
  Received received;
  studio.renderer.attach(RenderTarget::live(), 0, received.sink());
  gate->closeNext();
  auto aside = std::async(std::launch::async, [&studio] {
    return studio.renderer.render(RenderTarget::live(), studio.frameTime(0));
  });
  // Ticks may start only after this. Otherwise the first tick's draw could be the one that is
  // caught, and the render on the other thread would slip past.
  gate->waitUntilHeld();
  studio.start();
  auto ticks = std::async(std::launch::async, [&studio] { studio.tick(3); });
  // A wait with a limit, so that a tick stuck behind the held draw becomes a failed check and not
  // a hang.
  const bool ticked = ticks.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  // The gate must open before either get(), since the held render, and ticks that were waiting for
  // it, could not finish otherwise.
  gate->open();
  EXPECT_TRUE(ticked);
  ticks.get();
  EXPECT_NE(aside.get().pixels, nullptr);
  // The three ticks account for these pictures; the one rendered aside goes to its caller and not
  // to the sink.
  EXPECT_EQ(received.all().size(), 3u);
  EXPECT_EQ(studio.renderer.stats().repeated, 0);
}

}  // namespace
