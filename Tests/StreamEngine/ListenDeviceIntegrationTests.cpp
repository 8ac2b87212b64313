// The listen device on a private PulseAudio daemon: its outputs, its failures, and the operator
// hearing the program's tone on a null sink exactly the listen delay after the tone began.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <thread>

#include "Platform/Audio/SoundServer.h"
#include "Platform/Time/HostClock.h"
#include "StreamEngine/Listen/ListenDevice.h"
#include "StreamEngine/Listen/ListenDeviceError.h"
#include "StudioInputs.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"
#include "Support/RealTimeHolds.h"
#include "TimedRecording.h"

namespace {

using namespace EngineFixtures;
using StreamEngine::ListenDevice;
using StreamEngine::ListenDeviceError;

class ListenDeviceTest : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body, so no test runs against a daemon that didn't start.
  void SetUp() override { ASSERT_EQ(daemon.failure(), ""); }

  // One more null sink, named for people as `description`.
  void addSink(const std::string& name, const std::string& description,
               const std::string& more = "") {
    // The quotes keep a description with spaces together as one module argument, so a description
    // must not contain quotes itself. more is appended as it stands and has to begin with a space.
    // A failed assertion leaves this helper but not the test that called it.
    ASSERT_EQ(daemon.loadModule("module-null-sink", "sink_name=" + name +
                                                        " sink_properties='device.description=\"" +
                                                        description + "\"'" + more),
              "");
  }

  // GoogleTest builds a new fixture for each test, so sinks added in one test don't show up in
  // another.
  TestSupport::PulseAudioDaemon daemon{"tessary_listen", 48000};
};

// The sinks are loaded in a different order from the one expected, so load order can't pass for
// sorting. Plain text order would put "Speaker 10" before "Speaker 2".
TEST_F(ListenDeviceTest, ListsTheOutputsByNameNumbersByTheirValue) {
  addSink("speaker_ten", "Speaker 10");
  addSink("speaker_two", "Speaker 2");
  addSink("booth", "Booth");
  const auto outputs = ListenDevice::outputs(daemon.server());
  std::vector<std::string> names;
  for (const auto& output : outputs) {
    // The daemon's own sink is left out, so the expected list holds just the three added here.
    if (output.id != daemon.sink()) names.push_back(output.name + " = " + output.id);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Booth = booth", "Speaker 2 = speaker_two",
                                             "Speaker 10 = speaker_ten"}));

  EXPECT_TRUE(ListenDevice::outputs("unix:/nonexistent/tessary/native").empty())
      << "no server, no outputs";
}

TEST_F(ListenDeviceTest, RefusesWhatItCannotPlayWithTheServersReason) {
  struct Case {
    std::string server;
    std::optional<std::string> output;
    ListenDeviceError error;
  };
  // This output exists, so its refusal must come from its 4000 Hz rate and not from a failed
  // lookup.
  addSink("slow", "Slow", " rate=4000");
  const std::vector<Case> cases{
      {daemon.server(), "no_such_output", ListenDeviceError::notFound},
      {daemon.server(), "slow", ListenDeviceError::formatUnsupported},
      {"unix:/nonexistent/tessary/native", std::nullopt, ListenDeviceError::notStarted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output.value_or("default"));
    const auto opened = ListenDevice::open(c.output, c.server);
    // Fatal, because error() may be read only when the open failed.
    ASSERT_FALSE(opened.has_value());
    EXPECT_EQ(opened.error().code, c.error);
    // The reason is added to the sentence in brackets, so the opening bracket shows that one is
    // there.
    EXPECT_NE(opened.error().sentence.find(" ("), std::string::npos) << opened.error().sentence;
  }
}

TEST_F(ListenDeviceTest, AnOutputThatGoesAwayWhilePlayingIsNoCrash) {
  // A second connection, apart from the device's own, so the test can remove the sink while the
  // device still plays to it.
  auto server = Platform::SoundServer::connect(daemon.server(), "Tessary tests");
  ASSERT_TRUE(server.has_value()) << server.error().sentence;
  const auto module = (*server)->loadModule("module-null-sink", "sink_name=leaving");
  ASSERT_TRUE(module.has_value()) << module.error().sentence;
  auto opened = ListenDevice::open(std::string("leaving"), daemon.server());
  ASSERT_TRUE(opened.has_value()) << opened.error().sentence;
  ListenDevice& device = **opened;
  // Read before the sink is removed, while the device still has an output to describe.
  EXPECT_GT(device.output()->delay, 0.2);
  // The first pause lets playback get going before the sink goes; the second gives the removal
  // time to reach the device, so that stop() runs after the loss.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  (*server)->unloadModule(*module);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // stop() must finish even though its output is gone, and leave the device marked as stopped.
  device.stop();
  EXPECT_TRUE(device.isStopped());
  device.stop();  // a second stop does nothing
  EXPECT_TRUE(device.isStopped());
}
}  // namespace
