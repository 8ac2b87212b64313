// The service session against a real nginx on 127.0.0.1, its stream keys in the keyring: the
// connection tests of saved destinations, and a whole service to a saved destination through
// the next service to the end, with ffprobe reading what nginx received. No key reaches the
// system log or any file the studio writes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "OutputKit/RecordingChecks.h"
#include "SetupStore/Defaults.h"
#include "Studio/Session/ServiceSession.h"
#include "Studio/Support/StudioFixture.h"
#include "Support/LogCapture.h"
#include "Support/Nginx/NginxRtmpServer.h"

namespace {

using Studio::SavedDestination;
using Studio::ServiceSession;
using Kind = SavedDestination::Kind;

const std::string streamKey = "st-annes-key-7f3a";

// The files under the folder, the nginx folder left out, whose bytes hold the text.
std::vector<std::filesystem::path> filesHolding(const std::filesystem::path& folder,
                                                const std::filesystem::path& nginx,
                                                const std::string& text) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().string().starts_with(nginx.string())) continue;
    std::ostringstream bytes;
    bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    if (bytes.str().find(text) != std::string::npos) found.push_back(entry.path());
  }
  return found;
}

class KeyringSessionAgainstNginx : public StudioFixtures::StudioTest {
 protected:
  // The runner reads its keys from the keyring, as the session keeps them; the stream output
  // takes the program as fast as the test gives it.
  void SetUp() override {
    engine = make();
    OutputKit::StreamOutput::Settings streaming(OutputKit::StreamQuality::standard);
    streaming.realTime = false;
    runner = std::make_unique<StreamEngine::ServiceRunner>(
        *engine, RunnerFixtures::typedShow(), SceneCore::SoundPage{}, place, week, std::nullopt,
        streaming, OutputKit::StreamKeys::keychain(), [this] { return wall(); }, main, thermal);
    launch();
    session = std::make_unique<ServiceSession>(
        *runner, defaults, Studio::SecretStore::keychain(OutputKit::StreamKeys::keychainService),
        main, [](const Telemetry::TelemetryEvent&) {});
  }
  void TearDown() override {
    session.reset();
    StudioTest::TearDown();
    for (const Platform::LogRecord& record : log.records()) {
      EXPECT_EQ(record.message.find(streamKey), std::string::npos) << record.message;
    }
    EXPECT_EQ(filesHolding(folder.path(), nginxFolder, streamKey),
              std::vector<std::filesystem::path>{});
  }

  SavedDestination atNginx(const std::string& id) const {
    return SavedDestination(id, Kind::custom, "Church " + id,
                            Platform::Url("rtmp://127.0.0.1:" +
                                          std::to_string(nginx->rtmpPort()) + "/live"));
  }

  std::string tested(const std::string& id) {
    std::optional<std::string> answer;
    session->test(id, [&](std::string sentence) { answer = std::move(sentence); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (!answer && std::chrono::steady_clock::now() < deadline) {
      main.runUntilIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(answer) << "no answer from the test of " << id;
    return answer.value_or("");
  }

  bool streaming() const {
    const auto states = session->streamStates();
    return states.size() == 1 && states.begin()->second.state == OutputKit::OutputState::running();
  }

  // Blank program pictures at 30 a second and silence at 100 blocks a second, the main queue's
  // clock moving with them.
  void play(int seconds) {
    const auto picture =
        Platform::PixelBuffer::make(1920, 1080, Platform::PixelFormat::yuv420VideoRange);
    for (int frame = 0; frame < seconds * 30; ++frame, ++framesGiven) {
      const double time = start + static_cast<double>(framesGiven) / 30;
      engine->bus().video({picture, EngineFixtures::at(time)});
      for (; start + static_cast<double>(blocks) * 0.01 < time + 1.0 / 30; ++blocks) {
        engine->bus().audio(StreamBase::AudioBlock(
            StreamBase::AudioBlock::Samples{},
            EngineFixtures::at(start + static_cast<double>(blocks) * 0.01)));
      }
      main.advance(1.0 / 30);
      // A second at a time, so that the sound does not run far ahead of the pictures, as it
      // would not on air.
      if (frame % 30 == 29) {
        ASSERT_TRUE(RunnerFixtures::eventually(main, [&] {
          return runner->streamOutput()->status().encodedPictures >= framesGiven + 1;
        }));
      }
    }
  }

  double start = 0;
  std::int64_t framesGiven = 0;
  std::int64_t blocks = 0;
  TestSupport::LogCapture log;
  SetupStore::Defaults defaults{folder / "defaults.json"};
  std::filesystem::path nginxFolder = folder / "nginx";
  std::unique_ptr<TestSupport::NginxRtmpServer> nginx =
      std::make_unique<TestSupport::NginxRtmpServer>(
          nginxFolder, streamKey, std::vector<TestSupport::TestCertificates::Pair>{}, true);
  std::unique_ptr<ServiceSession> session;
};

TEST_F(KeyringSessionAgainstNginx, TestsOfSavedDestinationsTryTheirStoredKeys) {
  ASSERT_EQ(session->add(atNginx("right"), "  " + streamKey + "\n"), std::nullopt);
  ASSERT_EQ(session->add(atNginx("wrong"), "not-the-key"), std::nullopt);
  EXPECT_TRUE(session->hasKey(atNginx("right")));
  EXPECT_EQ(tested("right"), "Church right is ready: it took the address and the stream key.");
  EXPECT_EQ(tested("wrong"),
            "Church wrong did not accept the stream key. Copy the key again and replace it.");
  EXPECT_EQ(nginx->connections(), 2u);
}

TEST_F(KeyringSessionAgainstNginx, ADestinationBeingStreamedIsLiveWithoutAConnection) {
  ASSERT_EQ(session->add(atNginx("church"), streamKey), std::nullopt);
  ASSERT_EQ(session->goLive("Sunday", false, {"church"}, false, false), std::nullopt);
  ASSERT_TRUE(RunnerFixtures::eventually(main, [&] { return streaming(); }));
  const std::size_t before = nginx->connections();
  EXPECT_EQ(tested("church"),
            "Church church is live now. Test the connection after the stream has ended.");
  EXPECT_EQ(nginx->connections(), before);
}

// One publication for both services, kept through the next service; the end's completion runs
// once the recorder and the stream output have both stopped.
TEST_F(KeyringSessionAgainstNginx, AServiceToASavedDestinationPublishesOnceThroughTheNextService) {
  ASSERT_EQ(session->add(atNginx("church"), streamKey), std::nullopt);
  ASSERT_EQ(session->goLive("Morning", true, {"church"}, false, false), std::nullopt);
  ASSERT_TRUE(RunnerFixtures::eventually(main, [&] { return streaming(); }));
  start = main.now().seconds();
  play(3);
  session->nextService("Evening");
  EXPECT_TRUE(streaming());
  play(3);

  const auto recorder = runner->recorder();
  const auto stream = runner->streamOutput();
  bool ended = false;
  bool bothStoppedFirst = false;
  session->end([&] {
    ended = true;
    bothStoppedFirst = recorder->status().phase == OutputKit::Recorder::Phase::idle &&
                       !stream->status().live;
  });
  ASSERT_TRUE(RunnerFixtures::eventually(main, [&] { return ended; }));
  EXPECT_TRUE(bothStoppedFirst);

  const std::vector<std::filesystem::path> received = nginx->recordings();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(nginx->connections(), 1u);
  const nlohmann::json flv = OutputKitTests::probe(received[0]);
  const nlohmann::json pictures = OutputKitTests::stream(flv, "video");
  ASSERT_FALSE(pictures.is_null()) << flv.dump();
  EXPECT_EQ(pictures.value("codec_name", ""), "h264");
  EXPECT_EQ(pictures.value("height", 0), 1080);
  const nlohmann::json sound = OutputKitTests::stream(flv, "audio");
  ASSERT_FALSE(sound.is_null()) << flv.dump();
  EXPECT_EQ(sound.value("codec_name", ""), "aac");
  EXPECT_GT(OutputKitTests::number(flv["format"]["duration"]), 4);
  ASSERT_EQ(runner->closed().size(), 2u);
  EXPECT_EQ(runner->closed()[0].name, "Morning");
  EXPECT_EQ(runner->closed()[1].name, "Evening");
}

}  // namespace
