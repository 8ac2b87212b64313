// Whole services at real speed: the engine with the test picture and a test tone on its own
// host tickers, the real recorder in a temporary folder, the real stream output publishing to
// a real nginx on 127.0.0.1, and the runner's one-second timer on a real main loop. ffprobe
// reads back what nginx received and what the recorder wrote.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../StudioInputs.h"
#include "OutputKit/RecordingChecks.h"
#include "OutputKit/ScriptedParts.h"
#include "Platform/Dispatch/LoopMainQueue.h"
#include "SceneCore/Program/ProgramFixtures.h"
#include "StreamEngine/Runner/ServiceRunner.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/TemporaryFolder.h"

namespace {

using namespace EngineFixtures;
using OutputKit::Recorder;
using OutputKit::StreamService;
using StreamEngine::RunOutputs;
using StreamEngine::ServiceRunner;

const std::string streamKey = "church-key";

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

}  // namespace
