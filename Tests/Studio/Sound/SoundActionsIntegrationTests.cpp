// The sound actions listening on a private PulseAudio daemon with two null sinks: the outputs
// they list, opening, switching and stopping, a page heard here, an output that went away, and
// the desk's tone reaching the chosen sink and no other.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Audio/SoundServer.h"
#include "SoundActionsFixture.h"
#include "StreamEngine/StudioInputs.h"
#include "Support/PulseAudio/MonitorRecording.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"

namespace {

using namespace SoundActionsFixtures;
using StreamEngine::ListenDevice;

class SoundActionsPulseTest : public SoundActionsTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(daemon.failure(), "");
    SoundActionsTest::SetUp();
    listenThrough(daemon.server());
    auto connected = Platform::SoundServer::connect(daemon.server(), "Tessary tests");
    ASSERT_TRUE(connected.has_value()) << connected.error().sentence;
    server = std::move(*connected);
    booth = addSink("booth", "Booth");
  }
  void TearDown() override {
    SoundActionsTest::TearDown();
    server.reset();
  }

  // One more null sink, named for people as `description`; the module that holds it.
  std::uint32_t addSink(const std::string& name, const std::string& description,
                        const std::string& more = "") {
    const auto module = server->loadModule(
        "module-null-sink", "sink_name=" + name + " sink_properties='device.description=\"" +
                                description + "\"'" + more);
    EXPECT_TRUE(module.has_value()) << module.error().sentence;
    return module.value_or(0);
  }

  TestSupport::PulseAudioDaemon daemon{"tessary_hall", 48000};
  std::shared_ptr<Platform::SoundServer> server;
  std::uint32_t booth = 0;
};

TEST_F(SoundActionsPulseTest, TheOutputsAreTheServersSinks) {
  const std::vector<ListenDevice::Output> outputs = sound->outputs();
  std::vector<std::string> ids;
  for (const ListenDevice::Output& output : outputs) ids.push_back(output.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"booth", "tessary_hall"}));
  EXPECT_EQ(outputs.front().name, "Booth");
}

TEST_F(SoundActionsPulseTest, SwitchingKeepsTheOutputOpenAndOnlyOpeningNoticesItIsGone) {
  sound->setOutput(std::string("booth"));
  said = "earlier";
  sound->listen(true, std::nullopt);
  EXPECT_TRUE(sound->listening());
  EXPECT_EQ(said, std::nullopt) << "an output that opened clears the message";
  EXPECT_TRUE(engine->isListening());
  // A source the engine does not know is heard as the program, and remembered as asked.
  sound->listen(true, SourceID("ghost"));
  EXPECT_EQ(sound->hearingOnly(), SourceID("ghost"));
  EXPECT_TRUE(sound->listening());

  server->unloadModule(booth);
  // Listening already: what is heard changes, the output is not opened again.
  sound->listen(true, SourceID("mic"));
  EXPECT_TRUE(sound->listening());
  EXPECT_EQ(sound->hearingOnly(), SourceID("mic"));
  EXPECT_EQ(said, std::nullopt);

  sound->setOutput(std::string("booth"));
  EXPECT_EQ(said, "That sound output is not connected.");
  EXPECT_FALSE(sound->listening());
  EXPECT_EQ(sound->hearingOnly(), std::nullopt);

  // The default output opens again.
  sound->setOutput(std::nullopt);
  sound->listen(true, std::nullopt);
  EXPECT_TRUE(sound->listening());
  sound->listen(false, std::nullopt);
  EXPECT_FALSE(sound->listening());
  EXPECT_FALSE(engine->isListening());
}

TEST_F(SoundActionsPulseTest, AnOutputThatIsThereButCannotPlayIsNamed) {
  addSink("slow", "Slow speaker", " rate=4000");
  sound->setOutput(std::string("slow"));
  sound->listen(true, std::nullopt);
  EXPECT_EQ(said, "Slow speaker is not connected.");
  EXPECT_FALSE(sound->listening());
}

TEST_F(SoundActionsPulseTest, APageHeardHereEndsWithListening) {
  const SourceID page("page");
  const std::vector<std::optional<SourceID>> heardThenNone{page, std::nullopt};

  // Stopping listening stops hearing the page.
  sound->hearPage(page, true);
  EXPECT_EQ(sound->hearingPage(), page);
  EXPECT_EQ(sound->hearingOnly(), page);
  EXPECT_TRUE(sound->listening());
  sound->hearPage(SourceID("clip"), false);
  EXPECT_EQ(sound->hearingPage(), page) << "ending another page changes nothing";
  sound->listen(false, std::nullopt);
  EXPECT_EQ(sound->hearingPage(), std::nullopt);
  EXPECT_EQ(maker->heard, heardThenNone);

  // Ending the page listened to alone stops listening rather than going back to the program.
  maker->heard.clear();
  sound->hearPage(page, true);
  sound->hearPage(page, false);
  EXPECT_FALSE(sound->listening());
  EXPECT_EQ(sound->hearingOnly(), std::nullopt);
  EXPECT_EQ(maker->heard, heardThenNone);

  // An output that cannot open again leaves the page heard as it was.
  maker->heard.clear();
  sound->setOutput(std::string("booth"));
  sound->hearPage(page, true);
  server->unloadModule(booth);
  sound->setOutput(std::string("booth"));
  EXPECT_FALSE(sound->listening());
  EXPECT_EQ(sound->hearingOnly(), std::nullopt);
  EXPECT_EQ(sound->hearingPage(), page);
  EXPECT_EQ(maker->heard, std::vector<std::optional<SourceID>>{page});
}

// The studio over an engine that mixes in real time: the sound desk is a 1 kHz tone at half
// of full scale from the start, the cameras the test picture.
class SoundActionsToneTest : public SoundActionsPulseTest {
 protected:
  void SetUp() override {
    SoundActionsPulseTest::SetUp();
    sound.reset();
    actions.reset();
    runner.reset();
    StreamEngine::EngineSettings settings;
    settings.soundServer = daemon.server();
    engine = std::make_unique<StreamEngine::StreamEngine>(
        settings, Studio::SavedInputs::registry(churchList()),
        SoundKit::SoundSettings{StreamBase::Gain::unity, {}},
        std::make_shared<InputKit::GraphicsDrawer>(std::nullopt, std::nullopt, std::nullopt),
        std::make_shared<RenderKit::CpuBackend>(),
        [](std::shared_ptr<SoundKit::SoundEngine> mixing) {
          return std::make_shared<EngineFixtures::StudioInputs>(std::move(mixing), 0.0);
        },
        StreamEngine::StreamEngine::Tickers::host(), RenderKit::RenderClock::system(), main,
        thermal);
    open(RunnerFixtures::typedShow());
    controller().setSound(Studio::SavedInputs::soundPage(churchList()));
    make(churchList(), inputs.get());
    remake();
    live("worship");
    engine->start();
  }
  void TearDown() override {
    sound.reset();
    engine->shutdown();
    SoundActionsPulseTest::TearDown();
  }

  // The tone's amplitude in the last second of two that the sink's monitor records, once what
  // was listened to before has had time to pass. A null sink may wait up to two seconds before
  // it first asks for sound, and on a loaded machine the listening output may miss blocks, so
  // heard means well above silence rather than the tone's full level, measured over 10 ms
  // windows (ten whole periods of the tone each) so that the missed blocks' jumps in phase do
  // not cancel the tone out.
  double toneOn(const std::string& sink) {
    settle(2.5);
    const auto recording =
        TestSupport::MonitorRecording::record(daemon.server(), sink + ".monitor", 48000, 2.0);
    EXPECT_EQ(recording.failure, "");
    if (!recording.failure.empty() || recording.samples.size() < 2 * 48000) return -1;
    const std::size_t frames = recording.samples.size() / 2;
    return recording.meanAmplitude(0, 1000, frames - 48000, frames, 480);
  }
  // Runs the main queue for that many seconds of real time.
  void settle(double seconds) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (std::chrono::steady_clock::now() < end) {
      main.runUntilIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
};

TEST_F(SoundActionsToneTest, TheToneIsHeardOnTheChosenSinkAsTheChoiceSays) {
  sound->setOutput(std::string("booth"));
  sound->listen(true, std::nullopt);
  ASSERT_TRUE(sound->listening()) << said.value_or("");
  EXPECT_GT(toneOn("booth"), 0.03) << "the program, with the desk in it";
  EXPECT_LT(toneOn("tessary_hall"), 0.01) << "the output not chosen";
  // The meters read the desk and the program while it plays.
  EXPECT_GT(sound->meter(SourceID("mic")).value_or(0), 0.2f);
  EXPECT_GT(sound->masterMeter(), 0.2f);

  sound->setLeftOut(SourceID("mic"), true);
  EXPECT_LT(toneOn("booth"), 0.01) << "the program less the desk";
  sound->listen(true, SourceID("mic"));
  EXPECT_GT(toneOn("booth"), 0.03) << "the desk alone";
  sound->setVolume(0);
  EXPECT_LT(toneOn("booth"), 0.01) << "at no volume";
}

}  // namespace
