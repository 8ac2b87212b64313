// The health board's start-a-new-stream fix against a real nginx that refuses the church's
// stream key: the failed destination shows on the board from the runner's own readings, and the
// fix connects it again.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Studio/Health/HealthBoard.h"
#include "Studio/Support/StudioFixture.h"
#include "Support/Nginx/NginxRtmpServer.h"

namespace {

using HealthWatch::AlarmID;
using HealthWatch::Proposal;

class HealthBoardAgainstNginx : public StudioFixtures::StudioTest {
 protected:
  void SetUp() override {
    engine = make();
    runner = std::make_unique<StreamEngine::ServiceRunner>(
        *engine, RunnerFixtures::typedShow(), SceneCore::SoundPage{}, place, week, std::nullopt,
        OutputKit::StreamOutput::Settings(OutputKit::StreamQuality::standard),
        OutputKit::StreamKeys::memory({{"church", "not-the-key"}}), [this] { return wall(); }, main,
        thermal);
    launch();
    board = std::make_unique<Studio::HealthBoard>(
        *runner, main, send, [](const StreamBase::SourceID&, InputKit::InputRole) {},
        [](const StreamBase::SourceID&, bool) {}, [](const Telemetry::TelemetryEvent&) {});
  }
  void TearDown() override {
    board.reset();
    StudioTest::TearDown();
  }

  // Waits, up to 30 seconds of real time, running the main queue meanwhile.
  bool waitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      main.runUntilIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  bool failed() const {
    const auto status = runner->streamOutput()->status();
    return status.destinations.size() == 1 &&
           status.destinations[0].state.kind() == OutputKit::OutputState::Case::failed;
  }

  TestSupport::NginxRtmpServer nginx{folder / "nginx", "the-key"};
  std::unique_ptr<Studio::HealthBoard> board;
};

TEST_F(HealthBoardAgainstNginx, StartNewStreamConnectsTheDestinationAgain) {
  const OutputKit::StreamService church(
      "church", "Church stream", "rtmp://127.0.0.1:" + std::to_string(nginx.rtmpPort()) + "/live",
      std::nullopt, false);
  ASSERT_EQ(runner->goLive({"Sunday", false, {church}, {}, false}), std::nullopt);
  ASSERT_TRUE(waitFor([&] { return failed(); }));
  EXPECT_EQ(nginx.connections(), 1u);
  board->update(1);
  ASSERT_EQ(board->board().top.size(), 1u);
  EXPECT_EQ(board->board().top[0].id(), AlarmID::streamFailed("church"));

  board->act(Proposal::startNewStream("church"));
  EXPECT_TRUE(waitFor([&] { return nginx.connections() == 2u && failed(); }));
  // A destination the stream does not have is left alone.
  board->act(Proposal::startNewStream("elsewhere"));
  EXPECT_TRUE(waitFor([&] { return failed(); }));
  EXPECT_EQ(nginx.connections(), 2u);
}

}  // namespace
