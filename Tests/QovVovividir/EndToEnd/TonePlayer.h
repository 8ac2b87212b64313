#pragma once

#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "Support/ChildProcess.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"

// A tone played into a sound server by another program, for the sound kinds to find and hear.
namespace AddSourceEndToEnd {

// Writes `seconds` of a mono 32-bit float sine of that frequency and peak, raw, as paplay plays
// it with --raw.
inline std::filesystem::path writeTone(const std::filesystem::path& file, double hertz, double peak,
                                       int rate, double seconds) {
  std::ofstream out(file, std::ios::binary);
  const auto frames = static_cast<std::size_t>(seconds * rate);
  std::vector<float> samples(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    samples[f] = static_cast<float>(
        peak * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(f) / rate));
  }
  out.write(reinterpret_cast<const char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(float)));
  return file;
}

// A paplay playing a raw tone into the daemon's null sink with those client properties
// ("application.id=…"), as another program on the computer: started through a shell that leaves
// it behind, so that it is no child of the test's (the studio lists no process of its own as an
// app). Ended when the test lets go of it; should the test die first, it ends with the daemon.
class TonePlayer {
 public:
  TonePlayer(const TestSupport::PulseAudioDaemon& sound, const std::filesystem::path& tone,
             const std::filesystem::path& home, const std::vector<std::string>& properties) {
    const auto quoted = [](const std::string& text) { return "'" + text + "'"; };
    std::string command = "/usr/bin/paplay --raw --server=" + quoted(sound.server()) +
                          " --device=" + quoted(sound.sink()) +
                          " --format=float32le --channels=1 --latency-msec=100 --rate=" +
                          std::to_string(sound.rate());
    for (const std::string& property : properties) command += " --property=" + quoted(property);
    const std::filesystem::path noted = home / "player.pid";
    command += " " + quoted(tone.string()) + " </dev/null >/dev/null 2>&1 & echo $! >" +
               quoted(noted.string());
    const pid_t shell = TestSupport::startChild({"/bin/sh", "-c", command},
                                                {"PATH=/usr/bin:/bin", "HOME=" + home.string()});
    if (shell > 0) ::waitpid(shell, nullptr, 0);
    std::ifstream(noted) >> pid_;
  }
  ~TonePlayer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int waited = 0; waited < 500 && ::kill(pid_, 0) == 0; ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;

  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

}  // namespace AddSourceEndToEnd
