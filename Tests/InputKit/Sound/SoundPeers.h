#pragma once

#include <sys/types.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "InputKit/Sound/EngineRings.h"
#include "Platform/Audio/SoundServer.h"
#include "Support/ChildProcess.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"
#include "Support/TemporaryFolder.h"

namespace InputKitTests {

// Waits until the condition holds, looking every 20 ms; false when it still does not hold at
// the deadline, which is generous so that a loaded machine does not fail the test.
inline bool eventually(const std::function<bool()>& holds, double seconds = 20) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(seconds));
  while (!holds()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Writes `seconds` of raw interleaved 32-bit float frames, channel c a sine of hertz[c] at
// amplitude 0.5 (0 Hz: digital silence).
inline std::string writeTones(const TestSupport::TemporaryFolder& folder, const std::string& name,
                              const std::vector<double>& hertz, int rate, double seconds) {
  const std::string path = (folder / name).string();
  std::ofstream out(path, std::ios::binary);
  const auto frames = static_cast<std::size_t>(seconds * rate);
  std::vector<float> frame(hertz.size());
  for (std::size_t f = 0; f < frames; ++f) {
    for (std::size_t c = 0; c < hertz.size(); ++c) {
      frame[c] = hertz[c] == 0 ? 0.0f
                               : static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * hertz[c] *
                                                                   static_cast<double>(f) / rate));
    }
    out.write(reinterpret_cast<const char*>(frame.data()),
              static_cast<std::streamsize>(frame.size() * sizeof(float)));
  }
  return path;
}

// A pacat child playing a raw float file into a sink of the daemon as the application with
// that id; ended by its pid when the test lets go of it.
class Player {
 public:
  Player(const std::string& server, const std::string& sink, const std::string& file,
         const std::string& appID, int channels, int rate, const std::string& channelMap,
         const TestSupport::TemporaryFolder& home) {
    std::vector<std::string> arguments{"/usr/bin/pacat",
                                       "--playback",
                                       "--server=" + server,
                                       "--device=" + sink,
                                       "--format=float32le",
                                       "--rate=" + std::to_string(rate),
                                       "--channels=" + std::to_string(channels),
                                       "--latency-msec=100",
                                       "--client-name=" + appID,
                                       file};
    if (!channelMap.empty()) arguments.insert(arguments.end() - 1, "--channel-map=" + channelMap);
    pid_ = TestSupport::startChild(arguments, {"PATH=/usr/bin:/bin", "HOME=" + home.path().string(),
                                               "PULSE_PROP=application.id=" + appID});
  }
  ~Player() { TestSupport::endChild(pid_); }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// A test with a PulseAudio daemon of its own (its null sink at 48 kHz), a connection to it, a
// folder for the files its players play and a sound engine.
class OnPulseAudio : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(daemon.failure(), "");
    auto connected = Platform::SoundServer::connect(daemon.server(), "Tessary tests");
    ASSERT_TRUE(connected) << connected.error().sentence;
    server = std::move(*connected);
  }

  TestSupport::PulseAudioDaemon daemon{"tessary_main", 48000};
  std::shared_ptr<Platform::SoundServer> server;
  TestSupport::TemporaryFolder folder;
  std::shared_ptr<SoundKit::SoundEngine> engine = quietEngine();
};

}  // namespace InputKitTests
