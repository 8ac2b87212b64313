#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixtures.h"
#include "StreamEngine/Listen/ListenDeviceError.h"
#include "Support/Allocations/ThreadAllocations.h"
#include "Support/LogCapture.h"

namespace {

using namespace EngineFixtures;
using StreamBase::MixPlan;
using StreamBase::RenderTarget;

// The times of the pictures a monitor was given, in seconds.
struct Shown {
  std::mutex lock;
  std::vector<double> times;

  using Sink = StreamEngine::StreamEngine::Sink;
  Sink sink() {
    return [this](const StreamBase::VideoFrame& frame) {
      TestSupport::AllowAllocations bookkeeping;
      const std::lock_guard guard(lock);
      times.push_back(frame.time.seconds());
    };
  }
  // How long before the tick at `tick` seconds the newest picture given was stamped.
  double behind(double tick) {
    const std::lock_guard guard(lock);
    return times.empty() ? -1 : tick - times.back();
  }
};

// A listen output whose listen delay is `delay` (its buffer plus the mix's 0.2 s).
std::shared_ptr<SoundKit::ListenOutput> listenOutput(double delay) {
  return std::make_shared<SoundKit::ListenOutput>(48000, delay - 0.2);
}

// The program picture as the bus hands it on, never delayed: how far ahead of its tick a
// picture is stamped, which a monitor's delay cannot undercut.
struct Program final : StreamBase::ProgramSink {
  Shown shown;
  Shown::Sink sink = shown.sink();
  void video(const StreamBase::VideoFrame& frame) override { sink(frame); }
  void audio(const StreamBase::AudioBlock&) override {}
};

class MonitorTest : public EngineTest {
 protected:
  std::unique_ptr<StreamEngine::StreamEngine> make(
      StreamEngine::StreamEngine::Settings settings = {}) {
    auto engine = EngineTest::make(std::move(settings));
    program = std::make_shared<Program>();
    engine->bus().attach(program);
    engine->start();
    ticks = 0;
    return engine;
  }
  // Ticks the compositor for a second; the newest tick's time.
  double tickASecond() {
    video->advance(30);
    ticks += 30;
    return static_cast<double>(ticks - 1) / 30;
  }
  // How long before its tick a monitor with that delay shows a picture's stamp.
  double expectedBehind(double delay, double tick) {
    return std::max(delay, program->shown.behind(tick));
  }
  std::shared_ptr<Program> program;
  std::int64_t ticks = 0;
};

TEST_F(MonitorTest, OnlyLiveMonitorsFollowTheListenDelay) {
  // Declared first, so that they outlive the engine whose threads call them.
  Shown first, second, next;
  const auto engine = make();
  EXPECT_EQ(engine->monitor(RenderTarget::live(), first.sink()), 1);
  EXPECT_EQ(engine->monitor(RenderTarget::live(), second.sink()), 2);
  EXPECT_EQ(engine->monitor(RenderTarget::next(), next.sink()), 3);
  double tick = tickASecond();
  EXPECT_NEAR(first.behind(tick), expectedBehind(0, tick), 1.0 / 60);

  engine->listen(listenOutput(0.3), SoundKit::ListenChoice::program(), 1);
  EXPECT_NEAR(engine->monitorDelay(), 0.3, 1e-12);
  tick = tickASecond();
  EXPECT_NEAR(first.behind(tick), expectedBehind(0.3, tick), 1.0 / 60);
  EXPECT_NEAR(second.behind(tick), expectedBehind(0.3, tick), 1.0 / 60);

  engine->stopListening();
  EXPECT_EQ(engine->monitorDelay(), 0);
  EXPECT_FALSE(engine->isListening());
  tick = tickASecond();
  EXPECT_NEAR(first.behind(tick), expectedBehind(0, tick), 1.0 / 60);
  EXPECT_NEAR(second.behind(tick), expectedBehind(0, tick), 1.0 / 60);

  // A stopped monitor is given nothing more; an unknown number changes nothing.
  engine->stopMonitor(1);
  engine->stopMonitor(17);
  const std::size_t shown = first.times.size();
  tick = tickASecond();
  EXPECT_EQ(first.times.size(), shown);
  EXPECT_NEAR(second.behind(tick), expectedBehind(0, tick), 1.0 / 60);
  EXPECT_EQ(engine->monitor(RenderTarget::live(), first.sink()), 4) << "numbers are not reused";
}

TEST_F(MonitorTest, ANextMonitorIsUntouchedWhenListeningStarts) {
  Shown next;
  const auto engine = make();
  engine->monitor(RenderTarget::next(), next.sink());
  // Next is drawn off the render thread: one tick at a time, each waited for (5 s at most),
  // gives how long before the tick the picture it brought was stamped.
  const auto tickAndSee = [&]() -> std::optional<double> {
    std::size_t shown = 0;
    {
      const std::lock_guard guard(next.lock);
      shown = next.times.size();
    }
    video->advance(1);
    ++ticks;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < giveUp) {
      {
        const std::lock_guard guard(next.lock);
        if (next.times.size() > shown) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::lock_guard guard(next.lock);
    if (next.times.size() == shown) return std::nullopt;
    return static_cast<double>(ticks - 1) / 30 - next.times.back();
  };
  const std::optional<double> before = tickAndSee();
  ASSERT_TRUE(before.has_value());

  engine->listen(listenOutput(0.3), SoundKit::ListenChoice::program(), 1);
  ASSERT_NEAR(engine->monitorDelay(), 0.3, 1e-12);
  // Still given each picture as soon as before: the listen delay is Live's alone.
  for (int tick = 0; tick < 3; ++tick) {
    const std::optional<double> after = tickAndSee();
    ASSERT_TRUE(after.has_value()) << tick;
    EXPECT_NEAR(*after, *before, 1e-9) << tick;
  }
}

TEST_F(MonitorTest, ADelayLongerThanAMonitorCanWaitIsLoggedAndCapped) {
  struct Case {
    double longest;
    double delay;
    double monitorDelay;
    std::optional<std::string> line;
  };
  const std::vector<Case> cases{
      {0.5, 0.6, 0.5,
       "the listen delay 0.600000 s is longer than the monitor can wait: Live is shown 0.100000 s "
       "early"},
      {0.75, 0.3, 0.3, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    StreamEngine::StreamEngine::Settings settings;
    settings.render.longestMonitorDelay = c.longest;
    Shown live;
    const auto engine = make(settings);
    engine->monitor(RenderTarget::live(), live.sink());
    const TestSupport::LogCapture log;
    engine->listen(listenOutput(c.delay), SoundKit::ListenChoice::program(), 1);
    EXPECT_NEAR(engine->monitorDelay(), c.monitorDelay, 1e-12);
    const double tick = tickASecond();
    EXPECT_NEAR(live.behind(tick), expectedBehind(c.monitorDelay, tick), 1.0 / 60);
    std::vector<std::string> lines;
    for (const auto& record : log.records()) {
      if (record.category == "StreamEngine" && record.level == Platform::LogLevel::error) {
        lines.push_back(record.message);
      }
    }
    EXPECT_EQ(lines, c.line ? std::vector<std::string>{*c.line} : std::vector<std::string>{});
    engine->stopListening();
  }
}

TEST_F(MonitorTest, ListeningThatCannotStartLeavesNothingListenedTo) {
  StreamEngine::StreamEngine::Settings settings;
  settings.soundServer = "unix:/nonexistent/tessary/native";
  const auto engine = make(settings);
  engine->listen(listenOutput(0.3), SoundKit::ListenChoice::input(mic), 2);
  ASSERT_TRUE(engine->isListening());
  EXPECT_EQ(soundEngine->setup()->listen, SoundKit::ListenChoice::input(mic));
  EXPECT_EQ(soundEngine->setup()->listenVolume, 2);
  engine->setListen(SoundKit::ListenChoice::input(app), 3);
  EXPECT_EQ(soundEngine->setup()->listen, SoundKit::ListenChoice::input(app));

  const auto started = engine->startListening(SoundKit::ListenChoice::program(), 1, std::nullopt);
  ASSERT_FALSE(started.has_value());
  EXPECT_EQ(started.error().code, StreamEngine::ListenDeviceError::notStarted);
  EXPECT_NE(started.error().sentence.find("("), std::string::npos) << "with the server's reason";
  EXPECT_FALSE(engine->isListening()) << "the earlier listening was stopped first";
  EXPECT_FALSE(engine->hasListenDevice());
  EXPECT_EQ(engine->monitorDelay(), 0);

  // Stopped: the program at volume 1 again, and changes of what is listened to wait for a
  // new listening.
  EXPECT_EQ(soundEngine->setup()->listen, SoundKit::ListenChoice::program());
  EXPECT_EQ(soundEngine->setup()->listenVolume, 1);
  engine->setListen(SoundKit::ListenChoice::input(mic), 2);
  EXPECT_FALSE(engine->isListening());
  EXPECT_EQ(soundEngine->setup()->listen, SoundKit::ListenChoice::program());
  // Stopping while not listening still puts the listen mix back to the program at 1.
  soundEngine->listen(SoundKit::ListenChoice::input(mic), 2);
  engine->stopListening();
  EXPECT_FALSE(engine->isListening());
  EXPECT_EQ(soundEngine->setup()->listen, SoundKit::ListenChoice::program());
  EXPECT_EQ(soundEngine->setup()->listenVolume, 1);
}

TEST_F(MonitorTest, ASecondWatchReplacesTheFirst) {
  const auto engine = make();
  engine->apply({}, {}, mixOf({{mic, 1}, {app, 1}}), std::nullopt);
  main.runUntilIdle();
  const SoundKit::AudioFormat format(48000, 2, SoundKit::AudioFormat::Clock::host);
  soundEngine->ring(mic, format);
  soundEngine->ring(app, format);

  std::vector<std::string> pictures;
  auto firstBlocks = std::make_shared<SoundKit::SourceTap>();
  auto secondBlocks = std::make_shared<SoundKit::SourceTap>();
  engine->watch(
      camA, mic, [&](const auto&) { pictures.push_back("first"); }, firstBlocks);
  engine->watch(
      camB, app, [&](const auto&) { pictures.push_back("second"); }, secondBlocks);
  main.runUntilIdle();
  EXPECT_TRUE(engine->needed().contains(camB));
  EXPECT_FALSE(engine->needed().contains(camA));
  maker->newest(camB)->deliver(1);
  const std::shared_ptr<EngineFixtures::ScriptedInput> first = maker->newest(camA);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->stopped);
  soundEngine->render(at(1));
  EXPECT_EQ(pictures, std::vector<std::string>{"second"});
  EXPECT_EQ(firstBlocks->written.now(), 0);
  EXPECT_EQ(secondBlocks->written.now(), 1);

  engine->stopWatching();
  engine->stopWatching();
  soundEngine->render(at(1.01));
  EXPECT_EQ(secondBlocks->written.now(), 1);
  EXPECT_FALSE(engine->needed().contains(camB));
}

TEST_F(MonitorTest, PreviewsKeptAndBrowsedInputsRunUntilTheyAreLetGo) {
  const auto engine = make();
  const StreamBase::SceneID scene("sermon");
  engine->showStill(planOf({camA}), scene, true, std::nullopt);
  engine->showStill(planOf({camA}), scene, false, 640);
  EXPECT_TRUE(engine->seen().contains(camA)) << "once moving, moving until forgotten";
  engine->forgetStill(scene);
  engine->forgetStill(StreamBase::SceneID("never shown"));
  EXPECT_FALSE(engine->needed().contains(camA));

  engine->keepRunning({camB});
  main.runUntilIdle();
  ASSERT_NE(maker->newest(camB), nullptr);
  EXPECT_TRUE(maker->newest(camB)->started);
  engine->keepRunning({});
  main.runUntilIdle();
  EXPECT_TRUE(maker->newest(camB)->stopped);

  engine->hearPageHere(SourceID("page"));
  EXPECT_EQ(maker->heard, std::vector<std::optional<SourceID>>{SourceID("page")});
}

TEST_F(MonitorTest, NotesWhenLiveFallsBackAndWhenItShowsItsSceneAgain) {
  const TestSupport::LogCapture log;
  {
    auto engine = make();
    engine->apply(planOf({camA}, {camB}), {}, MixPlan::silence, std::nullopt);
    main.runUntilIdle();
    tickASecond();
    maker->newest(camA)->deliver(static_cast<double>(ticks) / 30);
    tickASecond();
  }  // the engine writes its queued notes before it is gone
  std::vector<std::string> lines;
  for (const auto& record : log.records()) {
    if (record.category == "StreamEngine") lines.push_back(record.message);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Live shows the Holding slide: every picture of its scene is gone",
                       "Live shows its scene again"}));
}

// The listen mix as a device on the host clock pulls it: a tone that begins at 2 s is heard
// exactly the listen delay later, the mix loop running on the sound ticker.
TEST_F(MonitorTest, TheListenMixIsHeardTheListenDelayAfterItsTime) {
  const auto engine = make();
  engine->apply({}, {}, mixOf({{mic, 1}}), std::nullopt);
  main.runUntilIdle();
  auto ring =
      soundEngine->ring(mic, SoundKit::AudioFormat(48000, 2, SoundKit::AudioFormat::Clock::host));
  const auto output = listenOutput(0.275);
  engine->listen(output, SoundKit::ListenChoice::program(), 1);

  constexpr double onset = 2.0;
  constexpr double deviceAhead = 0.015;  // the device hears a pulled frame this much later
  std::vector<float> written(960);
  std::vector<float> pulled(960);
  std::int64_t inRing = 0;
  std::int64_t played = 0;
  std::optional<double> heard;
  for (std::int64_t tick = 0; tick < 400; ++tick) {
    const double now = static_cast<double>(tick) / 100;
    // The input has delivered everything up to now.
    while (static_cast<double>(inRing + 480) / 48000 <= now) {
      for (int f = 0; f < 480; ++f) {
        const double t = static_cast<double>(inRing + f) / 48000;
        written[2 * f] = written[2 * f + 1] =
            t < onset ? 0.0f : 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 1000 * t));
      }
      ring->write(written, at(static_cast<double>(inRing) / 48000));
      inRing += 480;
    }
    soundTicker->advance(1);
    const double heardAt = deviceAhead + static_cast<double>(played) / 48000;
    output->pull(pulled, at(heardAt));
    for (int f = 0; f < 480 && !heard; ++f) {
      if (std::abs(pulled[2 * f]) > 0.1f) heard = heardAt + f / 48000.0;
    }
    played += 480;
  }
  ASSERT_TRUE(heard.has_value());
  EXPECT_NEAR(*heard - onset, engine->monitorDelay(), 0.001);
  EXPECT_NEAR(engine->monitorDelay(), 0.275, 1e-12);
}

}  // namespace
