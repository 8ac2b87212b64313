#pragma once

#include <sys/types.h>
#include <optional>
#include <string>

#include "Support/TemporaryFolder.h"

namespace TestSupport {

// A PulseAudio daemon of one test's own, with a null sink to play into: its runtime, state and
// configuration live in a temporary folder and it listens on a socket there, so nothing outside
// the folder changes and tests running at once never meet, also when run as root. Started when
// made (the test fails when it cannot start), stopped and removed when destroyed; it also ends
// should the test process die first.
//
// While it lives, this process's sound clients keep their authentication cookie in the folder
// too, rather than in the home folder.
class PulseAudioDaemon {
 public:
  explicit PulseAudioDaemon(std::string sink = "tessary_test", int rate = 44100);
  ~PulseAudioDaemon();
  PulseAudioDaemon(const PulseAudioDaemon&) = delete;
  PulseAudioDaemon& operator=(const PulseAudioDaemon&) = delete;

  // What a client passes as the server to reach this daemon.
  const std::string& server() const { return server_; }
  // The null sink's name, and its monitor source, which records what is played into it.
  const std::string& sink() const { return sink_; }
  std::string monitor() const { return sink_ + ".monitor"; }
  int rate() const { return rate_; }
  // Why it could not start; empty once it runs.
  const std::string& failure() const { return failure_; }

  // Loads one more module into the running daemon (such as a "module-remap-source" that stands
  // for a device); empty when it loaded, otherwise why not.
  std::string loadModule(const std::string& name, const std::string& arguments) const;

 private:
  void start();
  void stop();

  TemporaryFolder folder_;
  std::string sink_;
  int rate_;
  std::string server_;
  std::string failure_;
  pid_t pid_ = -1;
  std::optional<std::string> previousCookie_;
};

}  // namespace TestSupport
