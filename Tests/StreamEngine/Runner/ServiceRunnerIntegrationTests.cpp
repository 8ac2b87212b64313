// Whole services at real speed: the engine with the test picture and a test tone on its own
// host tickers, the real recorder in a temporary folder, the real stream output publishing to
// a real nginx on 127.0.0.1, and the runner's one-second timer on a real main loop. ffprobe
// reads back what nginx received and what the recorder wrote.
#include <gtest/gtest.h>

#include <pthread.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../StudioInputs.h"
#include "OutputKit/Recorder/PartWriter.h"
#include "OutputKit/Recorder/Repair.h"
#include "OutputKit/RecordingChecks.h"
#include "OutputKit/ScriptedParts.h"
#include "Platform/Dispatch/LoopMainQueue.h"
#include "Platform/Time/HostClock.h"
#include "SceneCore/Program/ProgramFixtures.h"
#include "StreamEngine/Runner/ServiceRunner.h"
#include "Support/Allocations/ThreadAllocations.h"
#include "Support/LogCapture.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/SlowedFileSystem.h"
#include "Support/TemporaryFolder.h"

namespace {

using namespace EngineFixtures;
using OutputKit::Recorder;
using OutputKit::StreamService;
using StreamEngine::RunOutputs;
using StreamEngine::ServiceRunner;

const std::string streamKey = "church-key";

// A sink on the program bus that counts, on the thread that calls it, what that thread
// allocates and frees from its first call once `measuring` is set to the last one it is asked
// for: the given number of pictures later, or the first block after `stopAsked`.
// The render thread calls its `video`, the mix thread its `audio`; each side touches only its
// own thread's counters and hands the difference over through atomics when it is done.
class ThreadAllocationProbe final : public StreamBase::ProgramSink {
 public:
  struct Side {
    std::atomic<bool> measuring{false};
    std::atomic<bool> stopAsked{false};
    std::atomic<bool> done{false};
    std::atomic<std::int64_t> calls{0};
    std::atomic<std::int64_t> unbounded{0};
    std::atomic<std::int64_t> releases{0};
    std::atomic<std::int64_t> grown{0};
    std::array<char, 16> thread{};         // written before `done`, read after it
    TestSupport::ThreadAllocations first;  // the calling thread's own

    void call(std::int64_t stopAfter) {
      if (done.load() || !measuring.load()) return;
      const auto now = TestSupport::ThreadAllocations::current();
      if (calls.load() == 0) {
        first = now;
        pthread_getname_np(pthread_self(), thread.data(), thread.size());
      }
      const std::int64_t made = calls.fetch_add(1) + 1;
      if (made < stopAfter && !stopAsked.load()) return;
      const auto since = now.since(first);
      unbounded.store(since.unbounded());
      releases.store(since.releases);
      grown.store(since.grown);
      done.store(true);
    }
    std::string threadName() const { return thread.data(); }
  };

  explicit ThreadAllocationProbe(std::int64_t frames) : frames_(frames) {}

  void video(const StreamBase::VideoFrame&) override { pictures.call(frames_ + 1); }
  void audio(const StreamBase::AudioBlock&) override { sound.call(INT64_MAX); }

  Side pictures;
  Side sound;

 private:
  const std::int64_t frames_;
};

class ServiceAtSpeed : public ::testing::Test {
 protected:
  void SetUp() override {
    StreamEngine::StreamEngine::Settings settings;
    settings.render.grain = false;
    engine = std::make_unique<StreamEngine::StreamEngine>(
        settings, churchSources(), SoundKit::SoundSettings{StreamBase::Gain::unity, {}},
        std::make_shared<InputKit::GraphicsDrawer>(std::nullopt, std::nullopt, std::nullopt),
        std::make_shared<RenderKit::CpuBackend>(),
        [this](std::shared_ptr<SoundKit::SoundEngine> sound) {
          inputs = std::make_shared<StudioInputs>(std::move(sound), 0);
          return inputs;
        },
        StreamEngine::StreamEngine::Tickers::host(), RenderKit::RenderClock::system(), main,
        thermal);
  }
  void TearDown() override {
    runner.reset();
    engine.reset();
  }

  void makeRunner(RunOutputs outputs = RunOutputs::real()) {
    SceneCore::SceneSetup show = ProgramFixtures::churchShow();
    runner = std::make_unique<ServiceRunner>(
        *engine, show, SceneCore::SoundPage{}, place, nullptr, std::nullopt,
        OutputKit::StreamOutput::Settings(OutputKit::StreamQuality::standard),
        OutputKit::StreamKeys::memory({{"church", streamKey}}), &Platform::Date::now, main, thermal,
        std::move(outputs));
    runner->launch([this] { main.quit(); });
    main.runFor(30);
    ASSERT_TRUE(runner->isReady());
    engine->start();
    (void)runner->controller().send(ProgramFixtures::putInNext("worship"), std::nullopt);
    (void)runner->controller().send(ProgramFixtures::take(SceneCore::SceneTransition::cut()),
                                    std::nullopt);
  }

  StreamService church() const {
    return StreamService("church", "Church stream",
                         "rtmp://127.0.0.1:" + std::to_string(nginx->rtmpPort()) + "/live",
                         std::nullopt, false);
  }

  // Runs the main loop until `flag` is set, at most `seconds`.
  void runUntil(const bool& flag, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!flag && std::chrono::steady_clock::now() < deadline) main.runFor(0.05);
  }

  TestSupport::TemporaryFolder folder;
  StreamEngine::RunnerPlace place{folder / "Recordings", folder / "Logs",
                                  folder / "carry-on journal.json"};
  std::unique_ptr<TestSupport::NginxRtmpServer> nginx =
      std::make_unique<TestSupport::NginxRtmpServer>(
          folder / "nginx", streamKey, std::vector<TestSupport::TestCertificates::Pair>{}, true);
  Platform::LoopMainQueue main;
  FakeThermalSource thermal;
  std::shared_ptr<StudioInputs> inputs;
  std::unique_ptr<StreamEngine::StreamEngine> engine;
  std::unique_ptr<ServiceRunner> runner;
};

TEST_F(ServiceAtSpeed, TwoServicesOnOneStreamThenTheEnd) {
  makeRunner();
  ASSERT_EQ(runner->goLive(
                {"Morning", true, {church()}, {{"church", OutputKit::OutputSize::p1080}}, false}),
            std::nullopt);
  main.runFor(10);
  ASSERT_EQ(runner->nextService("Evening"), std::nullopt);
  main.runFor(10);

  const auto recorder = runner->recorder();
  const auto stream = runner->streamOutput();
  bool ended = false;
  bool bothStoppedFirst = false;
  runner->end([&] {
    ended = true;
    bothStoppedFirst = recorder->status().phase == Recorder::Phase::idle && !stream->status().live;
  });
  EXPECT_FALSE(std::filesystem::exists(place.journal));
  // Going live again before the late completion: the new run keeps its own recorder.
  ASSERT_EQ(runner->goLive({"Again", true, {}, {}, false}), std::nullopt);
  const auto again = runner->recorder();
  runUntil(ended, 30);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(bothStoppedFirst);
  EXPECT_EQ(runner->recorder(), again);
  bool endedAgain = false;
  runner->end([&] { endedAgain = true; });
  runUntil(endedAgain, 30);
  ASSERT_TRUE(endedAgain);
  EXPECT_EQ(runner->recorder(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(place.journal));
  runner->shutdown();

  // One publish for both services: one file at nginx, of the program's size and rates.
  const std::vector<std::filesystem::path> received = nginx->recordings();
  ASSERT_EQ(received.size(), 1u);
  const nlohmann::json flv = OutputKitTests::probe(received[0]);
  const nlohmann::json video = OutputKitTests::stream(flv, "video");
  const nlohmann::json audio = OutputKitTests::stream(flv, "audio");
  ASSERT_FALSE(video.is_null()) << flv.dump();
  ASSERT_FALSE(audio.is_null()) << flv.dump();
  EXPECT_EQ(video.value("codec_name", ""), "h264");
  EXPECT_EQ(video.value("width", 0), 1920);
  EXPECT_EQ(video.value("height", 0), 1080);
  EXPECT_EQ(video.value("r_frame_rate", ""), "30/1");
  EXPECT_EQ(audio.value("codec_name", ""), "aac");
  EXPECT_EQ(audio.value("sample_rate", ""), "48000");
  EXPECT_EQ(audio.value("channels", 0), 2);
  EXPECT_GT(OutputKitTests::number(flv["format"]["duration"]), 15);

  // Two recording runs, each closed with its own playable parts.
  ASSERT_GE(runner->closed().size(), 2u);
  std::set<std::filesystem::path> seen;
  for (std::size_t index : {0u, 1u}) {
    const StreamEngine::ServiceRun& run = runner->closed()[index];
    SCOPED_TRACE(run.name);
    EXPECT_EQ(run.name, index == 0 ? "Morning" : "Evening");
    ASSERT_FALSE(run.parts.empty());
    double seconds = 0;
    for (const std::filesystem::path& part : run.parts) {
      EXPECT_TRUE(seen.insert(part).second) << part << " belongs to one run only";
      const nlohmann::json probed = OutputKitTests::probe(part);
      EXPECT_EQ(OutputKitTests::stream(probed, "video").value("codec_name", ""), "h264") << part;
      seconds += OutputKitTests::number(probed["format"]["duration"]);
    }
    EXPECT_NEAR(seconds, 10, 3);
  }
}

// A recorder whose parts never report finished, and a server that is gone: quitting still
// returns within the recorder's and the stream's waits.
TEST_F(ServiceAtSpeed, ShuttingDownWaitsNoLongerThanTheRecordersAndTheStreamsBounds) {
  OutputKitTests::ScriptedParts parts;
  parts.holdFinishes();
  RunOutputs outputs = RunOutputs::real();
  outputs.recorder = [&](const Recorder::Settings& settings, RunOutputs::Log log) {
    Recorder::Environment environment;
    environment.makePart = parts.factory();
    return std::make_shared<Recorder>(settings, std::move(log), environment);
  };
  makeRunner(outputs);
  ASSERT_EQ(runner->goLive({"Sunday", true, {church()}, {}, false}), std::nullopt);
  main.runFor(3);
  nginx->kill();
  main.runFor(1);
  const auto begun = std::chrono::steady_clock::now();
  runner->shutdown();
  const double took =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  EXPECT_GE(took, ServiceRunner::recorderWait - 0.5) << "the recorder never finished";
  EXPECT_LE(took, ServiceRunner::recorderWait + ServiceRunner::streamWait + 1);
  EXPECT_EQ(runner->run(), std::nullopt);
  EXPECT_EQ(runner->recorder(), nullptr);
  EXPECT_EQ(runner->streamOutput(), nullptr);
  EXPECT_FALSE(engine->isRunning());
  parts.releaseFinishes();
  runner.reset();  // its recorder ends on the parts, which go with this test
}

// A part a crash left unfinished is rewrapped once the first service has ended, on a disk so
// slow that syncing the copy takes as long as the test lets it. Going live again meanwhile
// takes well under a second: the recording starts beside the rewrap, which then gives its copy
// up and leaves the part for the pass after the service, and never touches the new parts.
TEST_F(ServiceAtSpeed, GoingLiveDuringASlowRewrapTakesLessThanASecond) {
  const auto within60s = [](const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
  };
  // Outlives every rewrap pass, which may outlive the test.
  static auto* const slowed = new TestSupport::SlowedFileSystem(".repairing.mp4");
  std::filesystem::create_directories(place.recordings);
  const std::filesystem::path left = place.recordings / "Crashed 2026-12-20 10.30.00.mp4";
  {
    const Platform::MediaTime start = Platform::HostClock::now();
    auto writer =
        OutputKit::PartWriter::make(left, {640, 360}, start, {1'000'000, 128'000, 1, false});
    ASSERT_TRUE(writer);
    OutputKitTests::appendProgram(**writer, start, 0, 2, 640, 360);
    ASSERT_TRUE(OutputKitTests::finished(**writer));
    std::ofstream(OutputKit::Repair::marker(left)).flush();
  }
  RunOutputs outputs = RunOutputs::real();
  outputs.recorder = [](const Recorder::Settings& settings, RunOutputs::Log log) {
    Recorder::Environment environment;
    environment.files = slowed;
    return std::make_shared<Recorder>(settings, std::move(log), environment);
  };
  makeRunner(outputs);
  ASSERT_EQ(runner->goLive({"Morning", true, {}, {}, false}), std::nullopt);
  main.runFor(2);
  bool ended = false;
  runner->end([&] { ended = true; });
  runUntil(ended, 30);
  ASSERT_TRUE(ended);
  ASSERT_TRUE(slowed->waitUntilHeld()) << "the rewrap after the service syncs its copy";

  const auto begun = std::chrono::steady_clock::now();
  ASSERT_EQ(runner->goLive({"Evening", true, {}, {}, false}), std::nullopt);
  const double took =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  EXPECT_TRUE(slowed->isHolding()) << "going live did not wait for the rewrap";
  EXPECT_LT(took, 1.0);
  main.runFor(3);
  slowed->release();
  EXPECT_TRUE(within60s(
      [&] { return !std::filesystem::exists(OutputKit::Repair::repairCopy(left)); }));
  EXPECT_TRUE(std::filesystem::exists(OutputKit::Repair::marker(left)))
      << "the rewrap stopped before it replaced the part";

  const std::shared_ptr<Recorder> recorder = runner->recorder();
  ended = false;
  runner->end([&] { ended = true; });
  runUntil(ended, 30);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(within60s(
      [&] { return !std::filesystem::exists(OutputKit::Repair::marker(left)); }))
      << "the pass after the second service rewraps the part";
  EXPECT_NEAR(OutputKitTests::number(OutputKitTests::stream(OutputKitTests::probe(left),
                                                            "video")["duration"]),
              2, 0.1);
  const std::vector<std::filesystem::path> parts = recorder->status().parts;
  ASSERT_FALSE(parts.empty());
  for (const std::filesystem::path& part : parts) {
    EXPECT_FALSE(std::filesystem::exists(OutputKit::Repair::marker(part))) << part;
    EXPECT_GT(OutputKitTests::number(
                  OutputKitTests::stream(OutputKitTests::probe(part), "video")["duration"]),
              2)
        << part;
  }
}

// Live with the real recorder and the real stream attached, the render and the mix thread
// make 300 pictures and their sound without allocating or freeing once the outputs have
// warmed up, and nothing in the process logs a line per picture or per block.
TEST_F(ServiceAtSpeed, LiveTicksAllocateNothingOnTheRenderAndMixThreadsAndLogNothingPerFrame) {
#ifdef TESSARY_THREAD_SANITIZER
  // Under the thread sanitizer the render thread falls far behind real time; there it has been
  // seen to free memory three times while it slowed the previews, which is yet to be traced.
  // The plain and address-sanitizer builds check the rule at speed.
  GTEST_SKIP() << "the real-time threads' allocations are checked in the other builds";
#endif
  constexpr std::int64_t ticks = 300;
  makeRunner();
  ASSERT_EQ(runner->goLive(
                {"Sunday", true, {church()}, {{"church", OutputKit::OutputSize::p1080}}, false}),
            std::nullopt);
  const auto probe = std::make_shared<ThreadAllocationProbe>(ticks);
  const auto token = engine->bus().attach(probe);
  main.runFor(3);  // the encoders, the part writer and the publisher are under way
  ASSERT_TRUE(runner->streamOutput()->status().live);
  ASSERT_EQ(runner->recorder()->status().phase, Recorder::Phase::recording);

  std::vector<Platform::LogRecord> lines;
  {
    const TestSupport::LogCapture log;
    probe->pictures.measuring.store(true);
    probe->sound.measuring.store(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!probe->pictures.done.load() && std::chrono::steady_clock::now() < deadline) {
      main.runFor(0.05);
    }
    probe->sound.stopAsked.store(true);
    while (!probe->sound.done.load() && std::chrono::steady_clock::now() < deadline) {
      main.runFor(0.01);
    }
    lines = log.records();
  }
  engine->bus().detach(token);
  ASSERT_TRUE(probe->pictures.done.load()) << probe->pictures.calls.load() << " pictures";
  ASSERT_TRUE(probe->sound.done.load());
  EXPECT_EQ(probe->pictures.calls.load(), ticks + 1);
  EXPECT_GE(probe->sound.calls.load(), ticks * 100 / 30 - 10) << "the mix kept pace";

  for (const ThreadAllocationProbe::Side* side : {&probe->pictures, &probe->sound}) {
    SCOPED_TRACE(side->threadName());
    // A picture pool may still grow towards its limit when an encoder holds pictures longer
    // under load: bounded, so not counted here.
    EXPECT_EQ(side->unbounded.load(), 0) << "beside " << side->grown.load() << " in growth";
    EXPECT_EQ(side->releases.load(), 0);
  }
  EXPECT_EQ(probe->pictures.threadName(), "Tessary render");
  EXPECT_EQ(probe->sound.threadName(), "Tessary mix");

  // Notes of events may come now and then; a line for every picture or block would be hundreds.
  std::string said;
  for (const Platform::LogRecord& line : lines) said += line.category + ": " + line.message + "\n";
  EXPECT_LT(lines.size(), 10u) << said;

  bool ended = false;
  runner->end([&] { ended = true; });
  runUntil(ended, 30);
  EXPECT_TRUE(ended);
  runner->shutdown();
}

}  // namespace
